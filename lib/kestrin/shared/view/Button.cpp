#include "view/Button.h"

#include <exception>

#include "base/Touch.h"
#include "common/DLog.h"
#include "common/Error.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "core/ActionPerformer.h"
#include "view/Label.h"
#include "view/ViewNotes.h"

namespace Vrn {
namespace {
const std::string kHoldTimer = "holdTimer";
}

Button::Button()
{
    setEatsTouches(true);
}

Button::~Button()
{
    // The callables go first: their captures may refer to the button's owner.
    m_tapAction = nullptr;
    m_holdAction = nullptr;
    m_cancelAction = nullptr;
    m_holdReleaseAction = nullptr;
}

Button* Button::create(const std::string& image)
{
    auto* button = new Button();
    button->autorelease();
    button->initWithImage(image, nullptr, 0, "placeholder.png");
    return button;
}

Button* Button::createFromJson(const JsonMap& json)
{
    auto* button = new Button();
    button->initWithTexture(invisibleTexture(), 1.0f);
    button->autorelease();
    const std::string& image = json.getString("image");
    button->setSizingStyle(SpriteFill);
    if (!image.empty()) {
        button->loadImage(image, nullptr, 5, 0);
        button->setSliceZone(sg::Rect(
            json.getFloatOr("9slicescalezone-x", 0.0f), json.getFloatOr("9slicescalezone-y", 0.0f),
            json.getFloatOr("9slicescalezone-width", 1.0f), json.getFloatOr("9slicescalezone-height", 1.0f)));
        button->m_holdDelay = json.getFloatOr("holdDelay", 0.5f);
    } else {
        button->setLayoutWidth(json.getFloatOr("width", button->getContentSize().width));
        button->setLayoutHeight(json.getFloatOr("height", button->getContentSize().height));
    }
    return button;
}

void Button::setActions(const ActionList& actions)
{
    m_actions = actions;
    m_tapAction = [this] { performActions(); };
}

void Button::setAction(const ActionWithReturnInterface<void>& action)
{
    m_tapAction = action.toFunction();
}

void Button::performActions()
{
    const ActionList copy = m_actions;
    ActionPerformer::performActions(copy);
}

void Button::storeLocation(const sg::Touch* touch)
{
    m_touchLocation = getParentNode()->touchToNodeSpace(touch);
}

bool Button::containsLocation() const
{
    return getBoundsInParentAlias().containsPoint(m_touchLocation);
}

void Button::onTouchBegan(const sg::Touch* touch)
{
    if (!m_enabled) return;
    VRN_ASSERT(touch != nullptr, "Invalid touch object");
    VRN_ASSERT(getParentNode() != nullptr, "Invalid parent on Button");
    storeLocation(touch);
    if (m_greyFeedback) setGreyedOut(true);
    m_tracking = true;
    m_holding = false;
    if (m_holdAction || m_holdReleaseAction)
        scheduleCallbackOnce([this](float) { onHoldTimer(); }, m_holdDelay, kHoldTimer);
}

void Button::onHoldTimer()
{
    m_holding = true;
    if (!m_holdAction) return;
    try {
        m_holdAction();
    } catch (const std::exception& e) {
        Error::showError("ENGINE_BUTTON_HOLD_ERROR", e.what());
    }
}

void Button::stopHoldTimer()
{
    unscheduleCallback(kHoldTimer);
}

void Button::onTouchMoved(const sg::Touch* touch)
{
    if (!m_enabled || !getParentNode() || !touch) return;
    storeLocation(touch);
    if (m_tracking) {
        m_tracking = containsLocation();
        if (m_tracking) {
            m_holding = true;
            return;
        }
    }
    m_tracking = false;
    if (m_greyFeedback) setGreyedOut(false);
    m_holding = false;
    stopHoldTimer();
    if (m_holdReleaseAction) m_holdReleaseAction();
}

void Button::onTouchEnded(const sg::Touch*)
{
    if (!m_enabled || !m_tracking || !getParentNode()) return;
    if (m_greyFeedback) setGreyedOut(false);
    bool released = false;
    if (m_holdAction || m_holdReleaseAction) {
        stopHoldTimer();
        if (m_holding && m_holdReleaseAction) {
            m_holdReleaseAction();
            released = true;
        }
    }
    m_holding = false;
    if (containsLocation() && m_tracking && !released) {
        retain();
        autorelease();  // alive while the note is out and the action runs
        Notif::NC<Notif::Generic>::instance().post(ButtonPressedNote{scene_ptr<Button>(this)});
        if (m_tapAction) m_tapAction();
    }
    m_tracking = false;
}

void Button::onTouchCancelled(const sg::Touch*)
{
    if (!m_enabled) return;
    if (m_greyFeedback) setGreyedOut(false);
    m_tracking = false;
    if (m_holdAction || m_holdReleaseAction) stopHoldTimer();
    if (m_cancelAction) m_cancelAction();
    m_holding = false;
}

void Button::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_greyFeedback) setGreyedOut(!enabled);
}

void Button::setDisabled(bool disabled)
{
    setTouchEnabled(!disabled);
    setGreyedOut(disabled);
}

void Button::setGreyedOut(bool greyedOut)
{
    Sprite::setGreyedOut(greyedOut);
    for (sg::Node* child : getChildNodesConst())
        if (AugmentedNode* augmented = AugmentedNode::of(child)) augmented->setDimmed(greyedOut);
}

void Button::setOpacity(uint8_t opacity)
{
    Sprite::setOpacity(opacity);
    for (sg::Node* child : getChildNodesConst()) child->setOpacity(opacity);
}

bool Button::setLabelText(const std::string& text)
{
    for (sg::Node* child : getChildNodesConst())
        if (auto* label = dynamic_cast<Label*>(child)) {
            label->setText(text);
            return true;
        }
    return false;
}

}  // namespace Vrn
