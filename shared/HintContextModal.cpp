#include "HintContextModal.h"

#include <boost/format.hpp>

#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ActionAppearance.h"
#include "2d/ActionTransform.h"
#include "GameLogicParameters.h"
#include "HUDDialogue.h"
#include "HintContextParams.h"
#include "TutorialProgress.h"
#include "ViewSoundInterface.h"
#include "ZOSoundManager.h"
#include "common/CLog.h"
#include "common/Localization/LocalDataManager.h"
#include "core/ActionPerformer.h"
#include "view/AugmentedNode.h"
#include "view/Label.h"
#include "view/ScreenScale.h"
#include "view/Sprite.h"
#include "view/View.h"

namespace Vrn {

namespace {

constexpr int kThumbnailSizing = 1;  // aspect fit inside the layout's frame

// The localised text with the arguments substituted in order. A text that does not take the
// arguments as given is shown unformatted rather than failing the request.
std::string formatted(const std::string& token, const std::vector<std::string>& args)
{
    const std::string text = LocalDataManager::getInstance().localizeOrEmpty(token);
    if (args.empty()) return text;
    try {
        boost::format format(text);
        for (const std::string& arg : args) format % arg;
        return format.str();
    } catch (const boost::io::format_error&) {
        return text;
    }
}

// Every node of the subtree passes its opacity on to its children.
void cascadeOpacity(sg::Node* node)
{
    node->setCascadeOpacityEnabled(true);
    for (sg::Node* child : node->getChildNodesConst()) cascadeOpacity(child);
}

sg::FiniteTimeAction* slideOut(const sg::Vec2& to, float duration)
{
    return sg::Spawn::make(sg::EaseSineIn::make(sg::MoveTo::make(duration, to)), sg::FadeOut::make(duration));
}

}  // namespace

HintContextModal::HintContextModal(View* view) : TutorialEnabledVC(kScreenName)
{
    if (view) {
        view->retain();
        if (_view) {
            _view->setViewController(nullptr);
            _view->release();
        }
        _view = view;
    }
    clear();
}

HintContextModal::~HintContextModal()
{
    if (m_bubble) m_bubble->stopAllNodeActions();
}

// --- requests ---

void HintContextModal::showHintContext(const HintContextParams& params)
{
    m_ctaToken = params.m_ctaToken;
    m_persistent = params.m_persistent;
    m_args = params.m_args;
    setBlocksTouches(params.m_eatsTouches);
    m_hasScrim = params.m_hasScrim;
    if (!params.m_dialogue) {
        VRN_CLOG("Hint context request without a dialogue");
        return;
    }
    presentHintView(*params.m_dialogue, params.m_callback, params.m_displayTime);
}

void HintContextModal::presentHintView(const HUDDialogue& dialogue, const std::function<void()>& callback,
                                       const std::optional<float>& displayTime)
{
    initModal(dialogue.screenPosition());
    m_imageText = dialogue.m_imageText;
    // A dialogue without an image keeps the invisible thumbnail (an empty name is no file).
    if (!dialogue.m_imageName.empty() && dialogue.m_imageName != m_thumbnail) {
        m_thumbnail = dialogue.m_imageName;
        setChildImage(m_bubble, "loader_character_thumbnail", kPlaceholderImage, m_thumbnail, kThumbnailSizing);
    }
    if (!dialogue.m_action.empty()) {
        const std::string action = dialogue.m_action;
        const std::string param = dialogue.m_actionParam;
        m_ctaCallback = [action, param] { ActionPerformer::performAction(action, param); };
    } else {
        m_ctaCallback = callback;
    }
    LocalDataManager& texts = LocalDataManager::getInstance();
    setChildText(m_bubble, "cta_btn_label", texts.localize(m_ctaToken.empty() ? kDefaultCtaToken : m_ctaToken));
    const float seconds = displayTime && *displayTime > 0.0f ? *displayTime : dialogue.m_displayTime;
    showHint(dialogue.m_title, dialogue.m_textToken, seconds);
}

void HintContextModal::initModal(const sg::Vec2& position)
{
    if (m_bubble) m_bubble->stopAllNodeActions();
    m_bubble = nullptr;
    loadView(kLayoutFile, m_hasScrim, GameLogicParameters::instance().scrimOpacity);
    m_bubble = AugmentedNode::findChild<View>(_view, "hud_dialog");
    m_thumbnail = kInvisibleImage;
    setChildImageWithStyle(m_bubble, "loader_character_thumbnail", m_thumbnail, kThumbnailSizing);
    if (!m_bubble) {
        VRN_CLOG("No hud_dialog in %s", kLayoutFile);
        return;
    }
    if (!m_positioned) {
        m_positioned = true;
        m_shownPosition = position;
        m_hiddenPosition =
            sg::Vec2(position.x, ScreenScale::getVirtualSize().height + m_bubble->getContentSize().height);
    }
    m_bubble->setPositionFromVec2(m_hiddenPosition);
    cascadeOpacity(_view);
}

void HintContextModal::showHint(const std::string& title, const std::string& textToken, float displayTime)
{
    ZOSoundManager::instance().onEvent("ModalOpened", getName());
    m_text = formatted(textToken, m_args);
    m_title = title;
    if (!m_bubble) return;

    m_bubble->setPositionFromVec2(m_shownPosition);
    m_bubble->setOpacity(255);
    if (m_bubble->countRunningActions() > 0) m_bubble->stopAllNodeActions();
    m_shown = true;

    const std::weak_ptr<IShareable> self = weak_from_this();
    auto* layout = sg::CallFunc::make([self] {
        if (const auto alive = std::dynamic_pointer_cast<HintContextModal>(self.lock())) alive->layoutBubble();
    });
    if (m_persistent) {
        m_bubble->runNodeAction(sg::Sequence::make(layout, sg::Show::make()));
    } else {
        auto* dismiss = sg::CallFunc::make([self] {
            if (const auto alive = std::dynamic_pointer_cast<HintContextModal>(self.lock())) alive->dismissWithEvent();
        });
        m_bubble->runNodeAction(sg::Sequence::make(layout, sg::Show::make(), sg::DelayTime::make(displayTime),
                                                   slideOut(m_hiddenPosition, m_slideDuration), dismiss));
    }

    if (!m_ctaToken.empty()) setChildText(m_bubble, "cta_btn_label", LocalDataManager::getInstance().localize(m_ctaToken));
    setChildVisible(m_bubble, "cta_btn", hasCallToAction());
    setChildButtonAction(m_bubble, "cta_btn", [self] {
        if (const auto alive = std::dynamic_pointer_cast<HintContextModal>(self.lock())) alive->onCtaPressed();
    });
}

// --- hiding and emptying ---

void HintContextModal::hideBubble()
{
    if (!m_bubble) return;
    m_shown = false;
    m_bubble->stopAllNodeActions();
    m_bubble->runNodeAction(sg::Sequence::make(slideOut(m_hiddenPosition, m_slideDuration), sg::Hide::make()));
}

void HintContextModal::clear()
{
    m_shown = false;
    removeModalFingers();
    m_args.clear();
    m_persistent = false;
    if (m_bubble) m_bubble->stopAllNodeActions();
    m_bubble = nullptr;
    if (_view) _view->removeAllChildNodesWithCleanup(true);
}

// --- the bubble and its button ---

void HintContextModal::layoutBubble()
{
    if (!m_bubble) return;
    auto* bubble = AugmentedNode::findChild<View>(m_bubble, "dialog_bubble");
    sg::Node* scope = bubble ? static_cast<sg::Node*>(bubble) : m_bubble;
    auto* label = AugmentedNode::findChild<Label>(scope, "centered_label_description");
    auto* background = AugmentedNode::findChild<Sprite>(scope, "dialog_bubble_bg");
    if (!label || !background) return;
    label->setText(m_text);
    const float h = label->getContentSizeNow().height;
    const float a = background->getContentSize().height;
    const float b = std::max(h + kBubblePadding, kMinimumBubbleHeight);
    background->setLayoutHeight(b);
    label->setPositionY(label->getPositionY() + (a - b) * 0.5f);
    label->setVisible(true);
    if (hasCallToAction())
        if (auto* button = AugmentedNode::findChild<AugmentedNode>(m_bubble, "cta_btn"))
            button->asNode()->setPositionY(button->asNode()->getPositionY() + (a - b));
}

void HintContextModal::onCtaPressed()
{
    ViewSoundInterface::playButtonSound(getName(), "Go");
    const auto keep = weak_from_this().lock();
    clear();
    std::function<void()> callback = std::move(m_ctaCallback);
    m_ctaCallback = nullptr;
    if (callback) callback();
}

// --- view controller operations ---

void HintContextModal::viewDidDisappear()
{
    updateTutorialProgress("hudDialogueClosed", std::string());
    TutorialEnabledVC::viewDidDisappear();
}

void HintContextModal::closeIfAllowed()
{
    ZOSoundManager::instance().onEvent("ModalClosed", getName());
    TutorialEnabledVC::closeIfAllowed();
}

void HintContextModal::showFingerById(const std::string& id)
{
    if (m_shown) TutorialEnabledVC::showFingerById(id);
}

}  // namespace Vrn
