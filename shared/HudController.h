#pragma once
// The campus HUD: the root screen over the local player's campus play area. Owns its layout
// view (a child of its main view, chosen from "tvk_hud.json" or the live event's layout), the
// storage drawer, the hint bubble, its drawers and the touch delegate that wakes it; follows the
// game's notes for as long as it lives (its view controller's lifetime token). Slides out of the
// way while the play area is in a mode or someone holds it hidden, and answers the back key.
// HudController.cpp holds construction and taps, HudControllerLayout.cpp the layout and its
// wiring, HudControllerHiding.cpp hiding, modes, locks and the back key.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "EntityUpgradeDelegate.h"
#include "HintContextInterface.h"
#include "TimedActivity.h"
#include "TutorialEnabledVC.h"
#include "base/Ref.h"
#include "common/scene_ptr.h"
#include "math/Vec2.h"

namespace sg {
class Node;
}

namespace Vrn {

class AugmentedNode;
class Button;
class CountdownTimer;
class Doober;
class FeaturedButton;
class NotificationDrawerVC;
class ProceduralMissionStates;
class ProgressLinear;
class ZOEvent;
struct PinnedOrderChangedNote;
namespace SlottableOrder {
class Widget;
}
namespace Download {
struct Result;
}
class HintContextModal;
class HUDDialogue;
class HudStorageDrawer;
class HudTouchDelegate;
class InventoryDrawerController;
class Label;
class PlayAreaNode;
class View;
class ZOPlayArea;
class ZOPlayer;
class ZOShopDrawerController;
class ZOFloater;
class WalletPrice;
struct FloatEventInfo;
struct FloaterDetachedNote;
struct FloaterFinishedMovingNote;
struct FloaterStartedMovingNote;
struct PlayerLevelChangedNote;
struct ZOFloatEventNote;
struct ZOWalletDecreased;
struct ZOWalletIncreased;

// The centre of a node in the scene's coordinates (positions, anchors and scales of every
// ancestor applied).
sg::Vec2 screenCenterOf(const sg::Node* node);

class HudController : public HintContextInterface, public TutorialEnabledVC, public EntityUpgradeDelegate {
public:
    // Fixed numbers of hiding and touch.
    static constexpr float kSlideDistance = 300.0f;
    static constexpr float kSlideDuration = 0.33f;
    static constexpr float kIdleTick = 0.25f;
    static constexpr int kIdleTickTag = 24567356;
    static constexpr float kDefaultHideTimeout = 5.0f;
    static constexpr int kTouchPriority = -1000;
    // Layout z-orders on the main view.
    static constexpr int kHintBubbleOrder = 2147483647;
    static constexpr int kStorageDrawerOrder = 2147483645;
    static constexpr int kDrawerOrder = 2147483621;
    static constexpr const char* kLayoutFile = "tvk_hud.json";
    static constexpr const char* kAutoHidden = "auto-hidden";

    // Fatal "invalid PlayAreaNode supplied to HudController" unless the play area is the campus's.
    HudController(ZOPlayer* player, const PlayAreaNode* playArea);
    ~HudController() override;

    // The HUD when it is the view-controller manager's root controller, else empty.
    static std::shared_ptr<HudController> current();
    bool isLoaded() const { return m_loaded; }
    ZOPlayer* player() const { return m_player; }
    ZOPlayArea* playArea() const { return m_playArea; }
    View* hudView() const { return m_hudView; }
    // 0 the standard layout, 1 with the event HUD embedded, 2 the event's own layout.
    uint32_t hudKind() const { return m_hudKind; }

    // Layout: choosing and loading it, then wiring its elements once it is built.
    void loadHudView(bool eventHud);
    void initHudView();
    static void setChildVisibleByName(sg::Node* view, std::string_view name, bool visible);

    // Screen identity and the engine's hooks.
    std::string getName() const override;
    void closeIfAllowed() override {}
    bool onBackKey() override;
    void viewDidAppear() override;

    // Hint bubble.
    void showHintContext(const HintContextParams& params) override;
    void hideHintContext(const std::string& id) override;
    const HUDDialogue* shownHintDialogue() const { return m_hintDialogue; }
    const std::shared_ptr<HintContextModal>& hintModal() const { return m_hintModal; }
    void showFingerById(const std::string& id) override;

    // Taps of the layout's buttons (ignored when the tutorial does not allow the element).
    void onQuestButton();
    void onCharacterFinderButton();
    void onPowerButton();
    void onOfferWallButton();
    void onCurrencyButton(const std::string& currency);
    void onSettingsButton();

    // Hiding and showing.
    void hide();
    void updateVisibility();
    void beginHide();
    void endHide();
    void hideHudTimeout();
    void registerHideOffset(sg::Node* node);
    bool isHidden() const { return m_hidden; }
    int hideRequests() const { return m_hideRequests; }
    float hideTimeout() const { return m_hideTimeout; }
    const std::map<sg::Node*, std::pair<sg::Vec2, sg::Vec2>>& hideOffsets() const { return m_hideOffsets; }

    // Modes, view changes, the back key and the exit prompt.
    void onModeChanged(bool selection);
    void onViewChanged();
    void showExitPrompt();
    void onMoveButton();
    // Whether the manager treats every touch that begins as the HUD's.
    bool claimsTouches() const { return m_claimsTouches; }
    HudTouchDelegate* touchDelegate() const { return m_touchDelegate.get(); }

    // Locks and unlocks (each bound to its note).
    void onUnlockShop();
    void onLockShopDrawer();
    void onUnlockShopDrawer();
    void onUnlockMove();
    void onUnlockSocial();
    void onUnlockQuests();
    virtual void onShopDrawerOpening() {}
    void onCloseShop();
    void onPlaceableSelected();

    // Drawer and mode operations for other screens; nothing happens while a drawer is absent.
    void enterMoveMode();
    void openShopDrawer(const std::string& categoryId);
    void openShopDrawerAt(const std::string& offerId);
    void openShopDrawerAtOffer(const std::string& offerId);
    void showShopDrawerCategory(const std::string& id);
    void openEntityUpgrade(const std::string& id, bool check);
    void showInventoryItem(const std::string& itemId);
    // The dialog manager's shop and inventory operations: the drawers, when the HUD has them.
    void showShopTab(const std::string& tab);
    void showShopItem(const std::string& itemId);
    void showInventory(const std::string& tab);
    void selectInventoryItem(const std::string& itemId);
    void selectInventoryEntry(const std::string& itemId);
    void openStore(const std::string& currency);
    void openSettings();
    ZOShopDrawerController* shopDrawer() const { return m_shopDrawer.get(); }
    InventoryDrawerController* inventoryDrawer() const { return m_inventoryDrawer.get(); }
    HudStorageDrawer* storageDrawer() const { return m_storageDrawer.get(); }

    // Entity upgrades open through openEntityUpgrade.
    void upgradeStarted() override {}
    void upgradeFinished() override {}

private:
    friend class HudTouchDelegate;

    // Wiring steps of initHudView.
    void wireLayoutButtons();
    void wireRootWidgets();
    void refreshPowerLabel();
    void onLayoutReady();
    void forgetLayoutWidgets();
    bool allowed(const std::string& element) const;
    void playTapSound(const std::string& suffix);
    void setDrawerTouchesClaimed(bool claimed);

    // Hiding helpers.
    sg::Vec2 visibleSize() const;
    void slideTo(sg::Node* node, const sg::Vec2& to, float duration, float easeRate, bool ease = true);
    void idleTick();
    bool screenOnStack() const;
    bool characterActionOnTop() const;
    bool characterActionOnStack() const;

    ZOPlayer* m_player = nullptr;
    ZOPlayArea* m_playArea = nullptr;
    View* m_hudView = nullptr;
    uint32_t m_hudKind = 0;
    View* m_currencyWidgets = nullptr;
    View* m_leftBottomNav = nullptr;
    Label* m_softCurrencyLabel = nullptr;
    Label* m_hardCurrencyLabel = nullptr;
    Button* m_cheatButton = nullptr;
    scene_ptr<HudStorageDrawer> m_storageDrawer;
    scene_ptr<View> m_xpWidget;
    Button* m_characterFinderButton = nullptr;
    Button* m_powerButton = nullptr;
    View* m_questWidget = nullptr;
    std::shared_ptr<ZOShopDrawerController> m_shopDrawer;
    std::shared_ptr<InventoryDrawerController> m_inventoryDrawer;
    std::unique_ptr<HudTouchDelegate> m_touchDelegate;
    std::map<sg::Node*, std::pair<sg::Vec2, sg::Vec2>> m_hideOffsets;
    std::shared_ptr<HintContextModal> m_hintModal;
    const HUDDialogue* m_hintDialogue = nullptr;
    std::function<void()> m_onShown;
    float m_questButtonX = 0.0f;

    // Hiding state: home positions of the sliding widgets.
    sg::Vec2 m_currencyHome;
    sg::Vec2 m_leftBottomHome;
    sg::Vec2 m_xpHome;
    sg::Vec2 m_finderHome;
    sg::Vec2 m_cheatHome;
    float m_hideTimeout = kDefaultHideTimeout;
    int m_hideRequests = 0;
    bool m_hidden = false;
    bool m_loaded = false;
    bool m_claimsTouches = false;
    bool m_moveUnlocked = false;
    bool m_cursorControlsBuilt = false;

    // currency, XP, floaters and count-ups
public:
    // Where a float event's floater flies, and the text it shows.
    struct FloaterTarget {
        bool found = false;
        std::string text;
        sg::Vec2 target;
    };
    using CurrencyStep = std::function<int64_t(const std::string& currencyType, int64_t shown)>;

    // Currency labels: amounts the labels show, moved by the wallet notes of the HUD's player.
    void walletChanged(const WalletPrice& price, bool increased);
    void onWalletIncreased(const ZOWalletIncreased& note);
    void onWalletDecreased(const ZOWalletDecreased& note);
    void initCurrencyLabels();
    void updateCurrencyLabels(const CurrencyStep& step, bool animated);
    void setCurrencyLabel(int64_t amount, Label* label, bool animated);
    int64_t shownCurrency(const std::string& currencyType) const;
    // Experience bar and level label.
    void refreshXpBar(bool animated);
    void onXpChanged() { refreshXpBar(true); }
    void syncXpBar() { refreshXpBar(false); }
    void refreshLevelLabel(const PlayerLevelChangedNote& note);
    // Floaters flying into the HUD, and the debit floater rising from a building.
    FloaterTarget floaterTarget(const FloatEventInfo& drop);
    void onFloatEvent(const ZOFloatEventNote& note);
    void onFloaterStartedMoving(const FloaterStartedMovingNote& note);
    void onFloaterFinishedMoving(const FloaterFinishedMovingNote& note);
    void onFloaterDetached(const FloaterDetachedNote& note);
    int32_t activeFloaterCount() const { return int32_t(m_activeFloaters.size()); }
    void showDebitFloaty(const std::string& icon, int64_t amount, const sg::Vec2& position) const;

    static constexpr int kXpFlashTag = 101;
    static constexpr int kFloaterOrder = 10;
    static constexpr int kBurstOrder = 9;
    static constexpr float kCountDuration = 0.5f;
    static constexpr const char* kDebitLayoutFile = "tvk_floater_debit.json";

private:
    void bindCurrencyLabels();
    void setUpCurrencyDisplays();
    void subscribeToNotes();
    void postAllFloatersRemoved();

    int64_t m_shownSoftCurrency = 0;
    int64_t m_shownHardCurrency = 0;
    int64_t m_shownEventCurrency = 0;
    // Floaters of float events still flying (retained).
    std::vector<scene_ptr<sg::Ref>> m_activeFloaters;
    bool m_subscribed = false;

    // event HUD, featured buttons, drawers, quest button
public:
    // Event HUD: loaded into "event_hud_loader" (kind 1) or the whole layout (kind 2), with its
    // elements, floater targets, hub button content and the hooks that refresh it.
    void loadEmbeddedEventHud();
    void initEventHud(View* view, const ZOEvent& event);
    void refreshEventHubButton(const std::string& messageName);
    void hookEventHubRefresh(const ZOEvent& event);
    void unloadEventHud();
    void resetEventHud();
    void onEventHubTapped();
    // Reactions to StartEventNote, EventEndedNote, ZOEventXPChangedNote, PlayerEventLevelChangedNote.
    void onStartEvent();
    void onEventEnded();
    void onEventXpChanged();
    void onEventLevelChanged();
    ProgressLinear* eventXpBar() const { return m_eventXpBar; }
    Label* eventLevelLabel() const { return m_eventLevelLabel; }
    AugmentedNode* eventXpIcon() const { return m_eventXpIcon; }
    Label* eventCurrencyLabel() const { return m_eventCurrencyLabel; }
    View* eventHubContent() const { return m_eventHubContent.get(); }
    // What the currency and floater code reads of the event HUD: the current event floater
    // targets and whether the event XP widget is there.
    const std::string& eventCurrencyFloaterTarget() const;
    const std::string& eventXpFloaterTarget() const;
    bool hasEventXpWidget() const { return m_eventXpIcon != nullptr; }

    // Featured buttons in their category slots (ascending "slotPriority"), the video-ad offer
    // with its readiness check and campus doober, and the support badge.
    void setUpFeaturedSlots();
    void refreshFeaturedButtons();
    void placeFeaturedButtons();
    void checkForAds();
    void onVideoAdsReady();
    void applyVideoAdOffer();
    void spawnVideoAdDoober();
    void removeVideoAdDoober();
    // Reaction to VideoAdWatchedNote: the widget follows the offer; a gone offer takes the doober.
    void onVideoAdWatched();
    void refreshSupportBadge();
    const std::map<std::string, std::vector<std::string>>& featuredSlotNames() const { return m_featuredSlotNames; }
    std::shared_ptr<Doober> videoAdDoober() const { return m_videoAdDoober.lock(); }
    const TimedActivity& videoAdCheck() const { return m_videoAdCheck; }

    // Screen holders, replaced at each layout set-up.
    NotificationDrawerVC* notificationDrawer() const { return m_notificationDrawer.get(); }

    // Quest button, order widget and smart fingers.
    void updateOrderboardIcon();
    void onPinnedOrderChanged(const PinnedOrderChangedNote& note);
    void refreshOrderWidget();
    void setUpQuestWidget();
    void expandOrderWidget();
    void collapseOrderWidget();
    void orderWidgetAction(int32_t action);
    void startSmartFinger(int32_t key);
    void startOpenGameFinger();
    void onCharActionStartedSmartFinger();
    void onPinnedOrderJustCompleted();
    void onBribeObjectiveSatisfied();
    void onOrderboardModalClosed();
    void onSmartFingerExpired(int32_t key);
    void finishSmartFinger(int32_t key, bool keep);
    void cancelBribeFingers();
    SlottableOrder::Widget* orderBoardWidget() const { return m_orderBoardWidget.get(); }
    const std::set<std::string>& orderBoardIcons() const { return m_orderBoardIcons; }
    CountdownTimer* smartFingerTimer(int32_t key) const
    {
        const auto it = m_smartFingerRules.find(key);
        return it == m_smartFingerRules.end() ? nullptr : it->second;
    }

private:
    // Steps of the layout set-up and the screen's hooks.
    const ZOEvent* currentEvent() const;
    void setUpEventHud();
    void setUpOffersAndButtons();
    void setUpHolders();
    void setUpOrderBoardWidget() { setUpQuestWidget(); }
    void openPowerScore();
    void startSmartFingers() { startOpenGameFinger(); }
    void cancelSmartFingers() { cancelBribeFingers(); }
    bool offerWallEnabled() const;
    void refreshEventXpBar(bool animate);
    // Takes the hub button's content off and forgets the elements found in it.
    void dropEventHubContent();
    void videoAdCheckFrame(float elapsed);
    ProceduralMissionStates& missionStates() const;
    void onOrderBoardImageArrived(const Download::Result& result);
    bool pointFingerAtFrame(int32_t index, bool persistent);
    void pointFingerAtQuestButton();
    void stopSmartFingerTimers();

    ProgressLinear* m_eventXpBar = nullptr;
    Label* m_eventLevelLabel = nullptr;
    AugmentedNode* m_eventXpIcon = nullptr;
    Label* m_eventCurrencyLabel = nullptr;
    View* m_eventLeft = nullptr;
    View* m_eventRight = nullptr;
    View* m_eventTop = nullptr;
    View* m_eventBottom = nullptr;
    scene_ptr<View> m_eventHubContent;
    std::map<std::string, std::vector<scene_ptr<FeaturedButton>>> m_featuredByCategory;
    std::vector<scene_ptr<FeaturedButton>> m_unslottedFeatured;
    std::map<std::string, std::vector<std::string>> m_featuredSlotNames;
    TimedActivity m_videoAdCheck;
    std::weak_ptr<Doober> m_videoAdDoober;
    std::shared_ptr<NotificationDrawerVC> m_notificationDrawer;
    scene_ptr<SlottableOrder::Widget> m_orderBoardWidget;
    std::set<std::string> m_orderBoardIcons;
    bool m_questFlag = false;
    std::map<int32_t, CountdownTimer*> m_smartFingerRules;
};

}  // namespace Vrn
