// The HUD's layout: choosing and loading it, and wiring its elements in a fixed order.

#include "HudController.h"

#include "HangoutsManager.h"
#include "HintContextModal.h"
#include "HudNotes.h"
#include "HudStorageDrawer.h"
#include "InventoryDrawerController.h"
#include "NumberFormat.h"
#include "TutorialProgress.h"
#include "ZOEvent.h"
#include "ZOPlayArea.h"
#include "ZOPlayer.h"
#include "ZOShopDrawerController.h"
#include "ZOUtils.h"
#include "common/Notif/NC.h"
#include "core/ConfigurationSet.h"
#include "deco/DecorateCursor.h"
#include "deco/SelectionCursor.h"
#include "view/Button.h"
#include "view/Label.h"
#include "view/Sprite.h"
#include "view/View.h"

namespace Vrn {

void HudController::setChildVisibleByName(sg::Node* view, std::string_view name, bool visible)
{
    if (!view) return;
    if (auto* node = AugmentedNode::findChild<AugmentedNode>(view, name)) node->asNode()->setVisible(visible);
}

void HudController::loadHudView(bool eventHud)
{
    std::string layout = kLayoutFile;
    m_hudKind = 0;
    const ZOEvent* event = eventHud && m_player ? m_player->eventManager().currentEvent() : nullptr;
    if (event) {
        if (!event->m_eventFullHudJson.empty()) {
            layout = event->m_eventFullHudJson;
            m_hudKind = 2;
        } else if (!event->m_eventHudJson.empty()) {
            m_hudKind = 1;
            if (m_hudView) {
                loadEmbeddedEventHud();
                return;
            }
        }
    }
    m_loaded = false;
    // A reload replaces the earlier layout: an old one would stay drawn and keep taking touches.
    if (m_hudView) {
        View* old = m_hudView;
        forgetLayoutWidgets();
        old->onRemoved(false);
        old->detachFromParentWithCleanup(true);
    }
    View* root = getView();
    m_hudView = View::createInParent(root);
    m_hudView->setContentSize(root->getContentSize());
    m_hudView->setViewController(this);
    m_hudView->loadJsonFileExcluding(layout, {kAutoHidden},
                                     SafeCallback<void()>([](HudController& self) { self.initHudView(); }, *this));
}

void HudController::forgetLayoutWidgets()
{
    m_currencyWidgets = nullptr;
    m_leftBottomNav = nullptr;
    m_softCurrencyLabel = nullptr;
    m_hardCurrencyLabel = nullptr;
    m_cheatButton = nullptr;
    m_xpWidget = nullptr;
    m_characterFinderButton = nullptr;
    m_powerButton = nullptr;
    m_questWidget = nullptr;
    resetEventHud();
    // Slots of the old layout go with it.
    m_hideOffsets.clear();
}

void HudController::initHudView()
{
    View* root = getView();
    m_onShown = [] { updateTutorialProgress("hudVisible", std::string()); };

    // The hint bubble's own node above the layout; its modal loads the bubble into it per request.
    if (m_hintModal && m_hintModal->getView()) m_hintModal->getView()->detachFromParentWithCleanup(true);
    m_hintModal.reset();
    m_hintDialogue = nullptr;
    if (View* holder = View::create()) {
        m_hintModal = std::make_shared<HintContextModal>(holder);
        root->attachChildWithOrder(holder, kHintBubbleOrder);
    }
    if (m_storageDrawer) m_storageDrawer->detachFromParentWithCleanup(true);
    m_storageDrawer = HudStorageDrawer::create();
    root->attachChildWithOrder(m_storageDrawer.get(), kStorageDrawerOrder);
    m_moveUnlocked = true;

    bindCurrencyLabels();
    if (auto* quest = AugmentedNode::findChild<Button>(root, "hud_quest_button"))
        quest->setTapAction(SafeCallback<void()>([](HudController& self) { self.onQuestButton(); }, *this));
    m_questWidget = AugmentedNode::findChild<View>(root, "hud_quest_widget");
    setUpHolders();

    m_currencyWidgets = AugmentedNode::findChild<View>(m_hudView, "currency_widgets");
    m_leftBottomNav = AugmentedNode::findChild<View>(m_hudView, "left_bottom_nav");
    if (m_currencyWidgets) m_currencyHome = m_currencyWidgets->getPositionRef();
    if (m_leftBottomNav) m_leftBottomHome = m_leftBottomNav->getPositionRef();
    m_cheatButton = AugmentedNode::findChild<Button>(m_hudView, "hud_cheatButton");
    if (m_cheatButton) {
        if (auto* rootCheat = AugmentedNode::findChild<Button>(root, "hud_cheatButton"))
            m_cheatHome = rootCheat->getPositionRef();
        m_cheatButton->setVisible(false);
    }
    wireRootWidgets();

    if (m_hudKind != 0) setUpEventHud();
    AugmentedNode::getChild<Button>(root, "hud_cheatButton")->setVisible(false);
    if (auto* quest = AugmentedNode::findChild<Button>(root, "hud_quest_button"))
        m_questButtonX = quest->getPositionRef().x;
    wireLayoutButtons();
    setUpOffersAndButtons();

    // The play area's cursors build their controls into the main view once: a reload keeps them.
    if (m_playArea && !m_cursorControlsBuilt) {
        m_cursorControlsBuilt = true;
        if (const std::shared_ptr<DecorateCursor>& cursor = m_playArea->getDecorateCursor()) cursor->createUI(root);
        if (SelectionCursor* selection = m_playArea->getSelectionCursor()) selection->createUI(root);
    }
    subscribeToNotes();
    setUpCurrencyDisplays();

    root->setVisible(false);
    root->whenChildrenReady(SafeCallback<void()>([](HudController& self) { self.onLayoutReady(); }, *this));
}

void HudController::wireRootWidgets()
{
    View* root = getView();
    m_xpWidget = AugmentedNode::getChild<View>(root, "xpWidget");
    m_xpHome = m_xpWidget->getPositionRef();

    m_characterFinderButton = AugmentedNode::getChild<Button>(root, "character_finder");
    m_finderHome = m_characterFinderButton->getPositionRef();
    setButtonCallbackOn(m_characterFinderButton,
                        SafeCallback<void()>([](HudController& self) { self.onCharacterFinderButton(); }, *this));
    const std::string predicate = ConfigurationSet::getInstance()
                                      .getMap("GameLogicParameters", true)
                                      .getStringOr("showCharacterFinderPredicate", std::string());
    m_characterFinderButton->setVisible(ZOUtils::evaluateLuaPredicate(predicate, true));

    // The finder's icon tells whether hangouts run.
    auto* finder = AugmentedNode::getChild<View>(root, "tvk_chracter_finder");
    auto* icon = AugmentedNode::getChild<Sprite>(finder, "icon_finder");
    const std::string image =
        ConfigurationSet::getInstance()
            .getMap("HangoutsParameters", true)
            .getStringOr(Hangouts::Manager::isEnabled() ? "hangoutsEnabledHudIcon" : "hangoutsDisabledHudIcon",
                         std::string());
    icon->setImage(image.empty() ? std::string("invisible.png") : image);

    m_powerButton = AugmentedNode::getChild<Button>(root, "powerHudBtn");
    setButtonCallbackOn(m_powerButton, SafeCallback<void()>([](HudController& self) { self.onPowerButton(); }, *this));
    refreshPowerLabel();
}

void HudController::wireLayoutButtons()
{
    const auto tap = [this](std::string_view name, void (*action)(HudController&)) {
        if (auto* button = AugmentedNode::findChild<Button>(m_hudView, name))
            button->setTapAction(SafeCallback<void()>(action, *this));
    };
    tap("offerwall_widget", [](HudController& self) { self.onOfferWallButton(); });
    tap("softCurrencyHudBtn", [](HudController& self) { self.onCurrencyButton("regular"); });
    tap("hud_hardcurrency", [](HudController& self) { self.onCurrencyButton("premium"); });
    tap("button_setting", [](HudController& self) { self.onSettingsButton(); });
    tap("button_move", [](HudController& self) {
        if (self.allowed("button_move")) self.onMoveButton();
    });
}

void HudController::refreshPowerLabel()
{
    // The heroes' combat power comes with the combat stat manager; the label is required now.
    AugmentedNode::getChild<Label>(getView(), "label_power");
}

void HudController::onLayoutReady()
{
    View* root = getView();
    root->setVisible(true);
    // The idle tick starts here and runs until a hide request stops it.
    hideHudTimeout();
    startSmartFingers();
    m_loaded = true;
    Notif::NC<Notif::Generic>::instance().post(HudControllerLoaded{});
}

void HudController::onPowerButton()
{
    openPowerScore();
}

}  // namespace Vrn
