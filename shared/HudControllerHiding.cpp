// The HUD's hiding and showing, the idle tick, modes, view changes, locks, the back key with its
// exit prompt, and the drawer operations other screens call.

#include "HudController.h"

#include <algorithm>

#include "CharacterActionProgressVCBase.h"
#include "CharacterActionVC.h"
#include "DooberManager.h"
#include "InventoryDrawerController.h"
#include "ZOGenericModal.h"
#include "ZOPlayArea.h"
#include "ZOPlayer.h"
#include "ZOShopDrawerController.h"
#include "ZOSoundManager.h"
#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ActionTransform.h"
#include "base/Director.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "core/AppConfig.h"
#include "deco/SelectionCursor.h"
#include "view/Button.h"
#include "view/View.h"
#include "view/ViewControllerManager.h"
#include "view/ViewLayerNotes.h"

namespace Vrn {

namespace {

ViewControllerManager& manager()
{
    return ViewControllerManager::getInstance();
}

void postViewChanged()
{
    Notif::NC<Notif::Generic>::instance().post(ViewChangedNote{});
}

bool inMode(const ZOPlayArea* area)
{
    return area && (area->isDecorateMode() || area->isTargetMode());
}

// Back to normal play. A selection ends as its back button ends it: the requester hears that
// the pick was cancelled.
void leaveMode(ZOPlayArea& area)
{
    if (area.isDecorateMode()) area.setDecorateMode(false, nullptr, false, -1);
    if (!area.isTargetMode()) return;
    if (SelectionCursor* cursor = area.getSelectionCursor()) cursor->onBackTapped();
}

}  // namespace

sg::Vec2 HudController::visibleSize() const
{
    const sg::Size& size = sg::Director::getInstance()->getWindowSize();
    return sg::Vec2(size.width, size.height);
}

void HudController::slideTo(sg::Node* node, const sg::Vec2& to, float duration, float easeRate, bool ease)
{
    if (!node) return;
    node->stopAllNodeActions();
    sg::ActionInterval* move = sg::MoveTo::make(duration, to);
    node->runNodeAction(ease ? sg::EaseOut::make(move, easeRate) : move);
}

bool HudController::screenOnStack() const
{
    return !manager().getViewControllers().empty();
}

bool HudController::characterActionOnStack() const
{
    return manager().getViewControllerOfType<CharacterActionVC>() ||
           manager().getViewControllerOfType<CharacterActionProgressVCBase>();
}

bool HudController::characterActionOnTop() const
{
    const std::shared_ptr<ViewController> top = manager().getTopViewController();
    return top && (dynamic_cast<CharacterActionVC*>(top.get()) || dynamic_cast<CharacterActionProgressVCBase*>(top.get()));
}

// --- Hiding and showing ---

void HudController::hide()
{
    if (m_hidden) return;
    for (const auto& entry : m_hideOffsets) {
        sg::Node* node = entry.first;
        const sg::Vec2 target = entry.second.first + entry.second.second;
        node->stopAllNodeActions();
        if (node->getChildNodesConst().empty()) node->setPositionFromVec2(target);
        else node->runNodeAction(sg::EaseOut::make(sg::MoveTo::make(kSlideDuration, target), 2.0f));
    }
    const sg::Vec2 size = visibleSize();
    slideTo(m_eventLeft, sg::Vec2(-kSlideDistance, size.y / 2), kSlideDuration, 0.5f);
    slideTo(m_eventRight, sg::Vec2(size.x + kSlideDistance, size.y / 2), kSlideDuration, 0.5f);
    slideTo(m_eventTop, sg::Vec2(size.x / 2, size.y + kSlideDistance), kSlideDuration, 0.5f);
    slideTo(m_eventBottom, sg::Vec2(size.x / 2, -kSlideDistance), kSlideDuration, 0.5f);

    const sg::Vec2 down(m_leftBottomHome.x, m_leftBottomHome.y - kSlideDistance);
    if (!characterActionOnStack()) slideTo(m_questWidget, down, kSlideDuration, 0.5f);
    slideTo(m_leftBottomNav, down, kSlideDuration, 0.5f);

    if (m_shopDrawer) m_shopDrawer->hide();
    if (m_inventoryDrawer) m_inventoryDrawer->hide();

    slideTo(AugmentedNode::findChild<View>(getView(), "currency_widgets"),
            sg::Vec2(m_currencyHome.x, m_currencyHome.y + kSlideDistance), kSlideDuration, 0.5f);
    slideTo(m_xpWidget.get(), sg::Vec2(m_xpHome.x, m_xpHome.y + kSlideDistance), kSlideDuration, 0.5f);
    slideTo(m_characterFinderButton, sg::Vec2(m_finderHome.x, m_finderHome.y - kSlideDistance), kSlideDuration, 0.5f);

    if (auto* offerWall = AugmentedNode::findChild<Button>(m_hudView, "offerwall_widget")) offerWall->setVisible(false);
    m_hidden = true;
}

void HudController::updateVisibility()
{
    if (inMode(m_playArea) || !m_hidden || m_hideRequests > 0) return;
    // The show takes 0.33 s per 300 points the currency widgets still have to travel.
    float duration = 0.0f;
    if (auto* currency = AugmentedNode::findChild<View>(getView(), "currency_widgets"))
        duration = std::max(0.0f, (currency->getPositionRef().y - m_currencyHome.y) / kSlideDistance * kSlideDuration);

    for (const auto& entry : m_hideOffsets) {
        sg::Node* node = entry.first;
        node->stopAllNodeActions();
        if (node->getChildNodesConst().empty()) node->setPositionFromVec2(entry.second.first);
        else node->runNodeAction(sg::EaseOut::make(sg::MoveTo::make(duration, entry.second.first), 2.0f));
    }
    const sg::Vec2 size = visibleSize();
    slideTo(m_eventLeft, sg::Vec2(0.0f, size.y / 2), duration, 2.0f);
    slideTo(m_eventRight, sg::Vec2(size.x, size.y / 2), duration, 2.0f);
    slideTo(m_eventTop, sg::Vec2(size.x / 2, size.y), duration, 2.0f);
    slideTo(m_eventBottom, sg::Vec2(size.x / 2, 0.0f), duration, 2.0f);

    slideTo(m_questWidget, m_leftBottomHome, duration, 2.0f);
    slideTo(m_leftBottomNav, m_leftBottomHome, duration, 2.0f);
    if (m_shopDrawer) m_shopDrawer->showTab();

    if (m_currencyWidgets) {
        m_currencyWidgets->stopAllNodeActions();
        sg::FiniteTimeAction* move = sg::EaseOut::make(sg::MoveTo::make(duration, m_currencyHome), 2.0f);
        if (m_onShown) {
            std::function<void()> shown = m_onShown;
            m_currencyWidgets->runNodeAction(sg::Sequence::make(move, sg::CallFunc::make(shown)));
        } else {
            m_currencyWidgets->runNodeAction(move);
        }
    }
    slideTo(m_xpWidget.get(), m_xpHome, duration, 0.0f, false);
    slideTo(m_characterFinderButton, m_finderHome, duration, 0.0f, false);

    if (auto* offerWall = AugmentedNode::findChild<Button>(m_hudView, "offerwall_widget"))
        offerWall->setVisible(offerWallEnabled());
    m_hidden = false;
}

void HudController::beginHide()
{
    hide();
    if (View* root = getView()) root->stopActionWithTag(kIdleTickTag);
    ++m_hideRequests;
}

void HudController::endHide()
{
    --m_hideRequests;
    updateVisibility();
}

void HudController::hideHudTimeout()
{
    updateVisibility();
    m_hideTimeout = AppConfig::get().getFloatOr("hideHudTimeout", kDefaultHideTimeout);
    View* root = getView();
    if (!root) return;
    root->stopActionWithTag(kIdleTickTag);
    std::weak_ptr<Lifetime::tag> alive = _lifetime.token();
    auto* tick = sg::RepeatForever::make(sg::Sequence::make(sg::DelayTime::make(kIdleTick), sg::CallFunc::make([this, alive] {
        if (alive.lock()) idleTick();
    })));
    tick->setTag(kIdleTickTag);
    root->runNodeAction(tick);
}

void HudController::idleTick()
{
    if (screenOnStack() || (m_shopDrawer && m_shopDrawer->isOpen())) {
        // Restarting the repetition from inside it would change nothing but its phase: the next
        // tick comes 0.25 s on either way.
        updateVisibility();
        m_hideTimeout = AppConfig::get().getFloatOr("hideHudTimeout", kDefaultHideTimeout);
        return;
    }
    m_hideTimeout -= kIdleTick;
}

void HudController::registerHideOffset(sg::Node* node)
{
    if (!node || m_hideOffsets.count(node)) return;
    const sg::Vec2 at = node->getPositionRef();
    const sg::Vec2 size = visibleSize();
    const bool left = at.x <= size.x / 2;
    const bool bottom = at.y <= size.y / 2;
    const float horizontal = left ? at.x : size.x - at.x;
    const float vertical = bottom ? at.y : size.y - at.y;
    const sg::Vec2 offset = horizontal < vertical ? sg::Vec2(left ? -kSlideDistance : kSlideDistance, 0.0f)
                                                  : sg::Vec2(0.0f, bottom ? -kSlideDistance : kSlideDistance);
    m_hideOffsets.emplace(node, std::make_pair(at, offset));
}

// --- Modes and view changes ---

void HudController::onModeChanged(bool selection)
{
    const bool away = selection ? (m_playArea && m_playArea->isTargetMode()) : inMode(m_playArea);
    if (selection && m_hudView) m_hudView->setVisible(!away);
    if (away) {
        hide();
        postViewChanged();
        return;
    }
    if (m_shopDrawer) m_shopDrawer->setDisplayMode(0);
    hideHudTimeout();
    if (m_inventoryDrawer) m_inventoryDrawer->close();
    postViewChanged();
}

void HudController::onViewChanged()
{
    cancelSmartFingers();
    const bool claim = characterActionOnTop();
    View* root = getView();
    if (!root) return;
    root->unscheduleCallback("once");
    std::weak_ptr<Lifetime::tag> alive = _lifetime.token();
    root->scheduleCallbackOnce(
        [this, alive, claim](float) {
            if (!alive.lock()) return;
            m_claimsTouches = claim;
            setBlocksTouches(claim);
        },
        0.0f, "once");
}

// --- Back key, exit prompt, move button ---

bool HudController::onBackKey()
{
    if (m_player && m_player->isTutorialActive()) showExitPrompt();
    else if (m_inventoryDrawer && m_inventoryDrawer->isOpen()) m_inventoryDrawer->close();
    else if (inMode(m_playArea)) leaveMode(*m_playArea);
    else if (m_shopDrawer && m_shopDrawer->isOpen()) m_shopDrawer->close();
    else showExitPrompt();
    return true;
}

void HudController::showExitPrompt()
{
    LocalDataManager& texts = LocalDataManager::getInstance();
    auto prompt = std::make_shared<ZOGenericModal>(texts.localize("ENGINE_EXIT_PROMPT_TITLE"),
                                                   texts.localize("ENGINE_EXIT_PROMPT"),
                                                   ZOGenericModal::kStyleConfirmCancel, "ConfigConfirm");
    prompt->setButtonCallbacks([] { manager().exitApplication(); }, nullptr);
    manager().pushViewController(prompt, true);
}

void HudController::onMoveButton()
{
    if (m_player)
        if (DooberManager* doobers = m_player->dooberManager()) doobers->collectPendingDoobers();
    if (m_playArea) m_playArea->setDecorateMode(true, nullptr, false, -1);
    ZOSoundManager::instance().onEvent("ButtonTapped", "MoveButton");
}

// --- Locks ---

void HudController::onUnlockShop()
{
    if (!m_shopDrawer) return;
    m_shopDrawer->enable();
    if (View* view = m_shopDrawer->getView()) view->setVisible(true);
}

void HudController::onLockShopDrawer()
{
    if (!m_shopDrawer) return;
    m_shopDrawer->setDrawerEnabled(false);
    m_shopDrawer->disable();
}

void HudController::onUnlockShopDrawer()
{
    if (!m_shopDrawer) return;
    m_shopDrawer->setDrawerEnabled(true);
    m_shopDrawer->enable();
}

void HudController::onUnlockMove()
{
    m_moveUnlocked = true;
    setChildVisibleByName(m_hudView, "button_move", true);
    setChildVisibleByName(m_hudView, "button_setting", true);
}

void HudController::onUnlockSocial()
{
    if (auto* button = AugmentedNode::findChild<Button>(getView(), "button_social")) button->setVisible(true);
}

void HudController::onUnlockQuests()
{
    if (auto* button = AugmentedNode::findChild<Button>(getView(), "hud_quest_button")) button->setVisible(true);
}

void HudController::onCloseShop()
{
    if (!m_shopDrawer) return;
    m_shopDrawer->close();
    m_shopDrawer->closeInfoScreen();
}

void HudController::onPlaceableSelected()
{
    postViewChanged();
}

// --- Operations for other screens ---

void HudController::enterMoveMode()
{
    if (m_playArea) m_playArea->setDecorateMode(true, nullptr, false, -1);
    manager().closeAll();
}

void HudController::openShopDrawer(const std::string& categoryId)
{
    if (!m_shopDrawer) return;
    m_shopDrawer->selectCategory(categoryId);
    m_shopDrawer->open();
}

void HudController::openShopDrawerAt(const std::string& offerId)
{
    if (m_shopDrawer && m_shopDrawer->hasOffer(offerId)) m_shopDrawer->open();
}

void HudController::openShopDrawerAtOffer(const std::string& offerId)
{
    if (!m_shopDrawer || !m_shopDrawer->hasOffer(offerId)) return;
    m_shopDrawer->open();
    m_shopDrawer->scrollToOffer(offerId);
}

void HudController::showShopDrawerCategory(const std::string& id)
{
    if (m_shopDrawer) m_shopDrawer->showEntry(id);
}

void HudController::openEntityUpgrade(const std::string& id, bool)
{
    if (m_shopDrawer && m_shopDrawer->hasOffer(id)) m_shopDrawer->scrollToOffer(id);
}

void HudController::showShopTab(const std::string& tab) { openShopDrawer(tab); }

void HudController::showShopItem(const std::string& itemId) { openShopDrawerAtOffer(itemId); }

void HudController::showInventory(const std::string&)
{
    if (m_inventoryDrawer) m_inventoryDrawer->open();
}

void HudController::showInventoryItem(const std::string& itemId)
{
    if (m_inventoryDrawer) m_inventoryDrawer->showItem(itemId);
}

void HudController::selectInventoryItem(const std::string& itemId)
{
    if (m_inventoryDrawer) m_inventoryDrawer->selectItem(itemId);
}

void HudController::selectInventoryEntry(const std::string& itemId)
{
    if (m_inventoryDrawer) m_inventoryDrawer->selectEntry(itemId);
}

}  // namespace Vrn
