#include "HudController.h"

#include "DialogNotes.h"
#include "Doober.h"
#include "DooberManager.h"
#include "HUDDialogue.h"
#include "HintContextModal.h"
#include "HintContextParams.h"
#include "HudNotes.h"
#include "HudStorageDrawer.h"
#include "HudTouchDelegate.h"
#include "InventoryDrawerController.h"
#include "NotificationDrawerVC.h"
#include "SettingsViewController.h"
#include "SlottableOrderWidget.h"
#include "TutorialProgress.h"
#include "ZOPlayArea.h"
#include "ZOPlayer.h"
#include "ZOShopDrawerController.h"
#include "ZOSoundManager.h"
#include "ZOTracking.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "view/FeaturedButton.h"
#include "view/View.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

namespace {

// Kind of the tutorial's interaction queries for HUD elements.
constexpr int kHudInteraction = 1;

}  // namespace

sg::Vec2 screenCenterOf(const sg::Node* node)
{
    if (!node) return sg::Vec2(0.0f, 0.0f);
    const sg::Size& size = node->getContentSize();
    sg::Vec2 point(size.width * 0.5f, size.height * 0.5f);
    for (const sg::Node* at = node; at; at = at->getParentNodeConst()) {
        const sg::Size& own = at->getContentSize();
        const sg::Vec2& anchor = at->getAnchor();
        const sg::Vec2& position = at->getPositionRef();
        // Local point to parent space: scale about the anchor, then place the anchor.
        point.x = position.x + (point.x - own.width * anchor.x) * at->getHorizontalScale();
        point.y = position.y + (point.y - own.height * anchor.y) * at->getVerticalScale();
    }
    return point;
}

HudController::HudController(ZOPlayer* player, const PlayAreaNode* playArea) : TutorialEnabledVC("HudController")
{
    auto* campus = dynamic_cast<ZOPlayArea*>(const_cast<PlayAreaNode*>(playArea));
    if (!campus) VRN_FAIL("invalid PlayAreaNode supplied to HudController");
    m_player = player;
    m_playArea = campus;
    // Touches are the HUD's only while a character-action screen is on top (onViewChanged).
    setBlocksTouches(false);
    setClosesOnOutsideTap(false);
    m_touchDelegate = std::make_unique<HudTouchDelegate>(*this);
    loadHudView(player && player->eventManager().hasActiveEvent());
}

HudController::~HudController()
{
    if (View* view = getView()) {
        view->stopAllActionsWithTag(kIdleTickTag);
        view->unscheduleCallback("once");
    }
    m_touchDelegate.reset();
    // The layout's views hold no pointers back into the HUD once its callbacks are gone.
    _lifetime.release();
}

std::shared_ptr<HudController> HudController::current()
{
    return std::dynamic_pointer_cast<HudController>(ViewControllerManager::getInstance().getBackgroundViewController());
}

std::string HudController::getName() const
{
    if (m_playArea) {
        std::string mode = m_playArea->modeName();
        if (!mode.empty()) return mode;
    }
    return ViewController::getName();
}

void HudController::viewDidAppear()
{
    TutorialEnabledVC::viewDidAppear();
    setUpOrderBoardWidget();
    setChildEnabled(m_hudView, "button_setting", true);
    setChildEnabled(m_hudView, "button_move", true);
}

// --- Hint bubble ---

void HudController::showHintContext(const HintContextParams& params)
{
    m_hintDialogue = params.m_dialogue;
    if (m_hintModal) m_hintModal->showHintContext(params);
}

void HudController::hideHintContext(const std::string& id)
{
    if (m_hintDialogue && !m_hintDialogue->m_id.empty() && m_hintDialogue->m_id != id) return;
    m_hintDialogue = nullptr;
    if (!m_hintModal) return;
    m_hintModal->setPersistent(false);
    m_hintModal->hideBubble();
}

void HudController::showFingerById(const std::string& id)
{
    TutorialEnabledVC::showFingerById(id);
}

// --- Taps ---

bool HudController::allowed(const std::string& element) const
{
    return !m_player || m_player->isInteractionAllowed(kHudInteraction, element);
}

void HudController::playTapSound(const std::string& suffix)
{
    ZOSoundManager::instance().onEvent("ButtonTapped", ViewController::getName() + suffix, std::string());
}

void HudController::onQuestButton()
{
    if (!allowed("hud_quest_button")) return;
    updateTutorialProgress("orderboardOpened", std::string());
    Notif::NC<Notif::Generic>::instance().post(ShowProceduralMissionsNote{});
}

void HudController::onCharacterFinderButton()
{
    Notif::NC<Notif::Generic>::instance().post(ShowCharacterFinderNote{});
}

void HudController::onOfferWallButton()
{
    if (!allowed("offerwall_widget")) return;
    Notif::NC<Notif::Generic>::instance().post(ShowVideoAdsModalNote{{}, "HudButton"});
}

void HudController::onCurrencyButton(const std::string& currency)
{
    const bool regular = currency == "regular";
    if (!allowed(regular ? "softCurrencyHudBtn" : "hud_hardcurrency")) return;
    playTapSound(regular ? ":SoftCurrency" : ":HardCurrency");
    openStore(currency);
}

void HudController::onSettingsButton()
{
    if (!allowed("button_setting")) return;
    playTapSound(":Settings");
    openSettings();
}

void HudController::openStore(const std::string&)
{
    if (m_player)
        if (DooberManager* doobers = m_player->dooberManager()) doobers->collectPendingDoobers();
    // The currency store screen comes with the purchase screens; nothing is queued until then.
}

void HudController::openSettings()
{
    ZOTrackingInfo tracking;
    tracking.m_name = "tapSetttings";
    tracking.m_object = "tap";
    ZOTracking::instance().trackEvent(tracking);
    ViewControllerManager::getInstance().pushViewController(std::make_shared<SettingsViewController>(), true);
}

}  // namespace Vrn
