#pragma once
// The engine's push button: a sprite that follows a touch from press to release. A press greys
// it out and dims its contents; a release inside posts ButtonPressedNote and runs the tap
// action; a press-and-hold runs its hold action after the hold delay; leaving or cancelling the
// touch runs the hold-release and cancel actions. Touches are routed to it by the view-controller
// manager; a disabled button ignores all four phases.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/Action.h"
#include "view/Sprite.h"

namespace sg {
class Touch;
}

namespace Vrn {

class JsonMap;

class Button : public Sprite {
public:
    using Callback = std::function<void()>;
    using ActionList = std::vector<std::pair<std::string, std::string>>;

    // Creation: autoreleased buttons.
    static Button* create(const std::string& image);
    static Button* createFromJson(const JsonMap& json);

    ~Button() override;

    // Actions: the tap action runs on a completed tap; the others follow the hold gesture.
    virtual void setActions(const ActionList& actions);
    void setAction(const ActionWithReturnInterface<void>& action);
    void setTapAction(Callback action) { m_tapAction = std::move(action); }
    const Callback& tapAction() const { return m_tapAction; }
    void setHoldAction(Callback action) { m_holdAction = std::move(action); }
    void setCancelAction(Callback action) { m_cancelAction = std::move(action); }
    void setHoldReleaseAction(Callback action) { m_holdReleaseAction = std::move(action); }
    void setHoldDelay(float seconds) { m_holdDelay = seconds; }
    float getHoldDelay() const { return m_holdDelay; }
    // Runs a copy of the action list through the action performer, in order.
    void performActions();

    // Touch phases (null touches are fatal on the first).
    virtual void onTouchBegan(const sg::Touch* touch);
    virtual void onTouchMoved(const sg::Touch* touch);
    virtual void onTouchEnded(const sg::Touch* touch);
    virtual void onTouchCancelled(const sg::Touch* touch);

    // Enabling and looks.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    void setGreyWhenDisabled(bool grey) { m_greyFeedback = grey; }
    // Touch routing no longer reaches the button, and it greys out; enabled is unchanged.
    void setDisabled(bool disabled);
    void setGreyedOut(bool greyedOut) override;
    void setOpacity(uint8_t opacity) override;
    bool setLabelText(const std::string& text);

    // Free text an owning screen keeps on the button.
    const std::string& getButtonTag() const { return m_tag; }
    void setButtonTag(const std::string& tag) { m_tag = tag; }

    bool isTracking() const { return m_tracking; }
    bool isHolding() const { return m_holding; }

protected:
    Button();

private:
    bool containsLocation() const;
    void storeLocation(const sg::Touch* touch);
    void onHoldTimer();
    void stopHoldTimer();

    ActionList m_actions;
    Callback m_tapAction;
    Callback m_holdAction;
    Callback m_cancelAction;
    Callback m_holdReleaseAction;
    sg::Vec2 m_touchLocation;
    bool m_tracking = false;
    std::string m_tag;
    bool m_enabled = true;
    bool m_greyFeedback = true;
    bool m_holding = false;
    float m_holdDelay = 0.5f;
};

}  // namespace Vrn
