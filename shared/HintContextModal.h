#pragma once
// The hint context bubble: a character thumbnail, one formatted line of a HUD dialogue and a
// call-to-action button, sliding in over the screen. Embedded in a HUD (on a node the HUD passes
// in, reused for every request) or stand-alone on the view-controller stack, where a timed
// request dismisses it after its slide-out. Each request reloads "tvk_hud_dialog.json" into the
// main view; the bubble node belongs to that view tree. Owns the request's arguments and
// call-to-action.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TutorialEnabledVC.h"
#include "math/Vec2.h"

namespace Vrn {

class HUDDialogue;
class View;
struct HintContextParams;

class HintContextModal : public TutorialEnabledVC {
public:
    static constexpr const char* kScreenName = "HintContextModal";
    static constexpr const char* kLayoutFile = "tvk_hud_dialog.json";
    static constexpr const char* kInvisibleImage = "invisible.png";
    static constexpr const char* kPlaceholderImage = "c_LirraQuerrow_L1.png";
    static constexpr const char* kDefaultCtaToken = "NUX_NEXT";
    static constexpr float kSlideDuration = 0.3f;
    static constexpr float kMinimumBubbleHeight = 34.0f;
    static constexpr float kBubblePadding = 8.0f;

    // A given node becomes the main view (retained); the embedding HUDs pass the node that
    // holds the bubble.
    explicit HintContextModal(View* view = nullptr);
    ~HintContextModal() override;

    // Requests.
    void showHintContext(const HintContextParams& params);
    void presentHintView(const HUDDialogue& dialogue, const std::function<void()>& callback,
                         const std::optional<float>& displayTime);
    void initModal(const sg::Vec2& position);
    void showHint(const std::string& title, const std::string& textToken, float displayTime);

    // Hiding and emptying.
    void hideBubble();
    void clear();

    // The bubble fitted to its text, and its button.
    void layoutBubble();
    void onCtaPressed();

    // The view controller's operations.
    void viewDidDisappear() override;
    void closeIfAllowed() override;
    void showFingerById(const std::string& id) override;

    // State, read back by the owners.
    View* bubble() const { return m_bubble; }
    bool isShown() const { return m_shown; }
    bool isPersistent() const { return m_persistent; }
    void setPersistent(bool persistent) { m_persistent = persistent; }
    const std::string& text() const { return m_text; }
    const std::string& title() const { return m_title; }
    const std::string& thumbnail() const { return m_thumbnail; }
    const std::string& imageText() const { return m_imageText; }
    bool hasCallToAction() const { return static_cast<bool>(m_ctaCallback); }
    const sg::Vec2& shownPosition() const { return m_shownPosition; }
    const sg::Vec2& hiddenPosition() const { return m_hiddenPosition; }

private:
    std::string m_text;
    std::string m_title;
    std::string m_thumbnail;
    std::string m_imageText;
    View* m_bubble = nullptr;
    std::vector<std::string> m_args;
    bool m_persistent = false;
    bool m_shown = false;
    bool m_positioned = false;
    sg::Vec2 m_hiddenPosition;
    sg::Vec2 m_shownPosition;
    float m_slideDuration = kSlideDuration;
    std::function<void()> m_ctaCallback;
    std::string m_ctaToken;
    // The screen's scrim, laid under each reloaded layout.
    bool m_hasScrim = false;
};

}  // namespace Vrn
