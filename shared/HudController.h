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
#include <string>
#include <string_view>
#include <vector>

#include "EntityUpgradeDelegate.h"
#include "HintContextInterface.h"
#include "TutorialEnabledVC.h"
#include "common/scene_ptr.h"
#include "math/Vec2.h"

namespace sg {
class Node;
}

namespace Vrn {

class Button;
class HintContextModal;
class HudStorageDrawer;
class HudTouchDelegate;
class InventoryDrawerController;
class Label;
class PlayAreaNode;
class View;
class ZOPlayArea;
class ZOPlayer;
class ZOShopDrawerController;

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
    static constexpr const char* kHintLayoutFile = "tvk_hud_dialog.json";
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
    void showHintContext(const HintContextRequest& request) override;
    void hideHintContext(const std::string& id) override;
    const std::string& shownHintDialogue() const { return m_hintDialogue; }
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
    void selectInventoryItem(const std::string& itemId);
    void selectInventoryEntry(const std::string& itemId);
    void openStore(const std::string& currency);
    void openSettings();
    ZOShopDrawerController* shopDrawer() const { return m_shopDrawer.get(); }
    InventoryDrawerController* inventoryDrawer() const { return m_inventoryDrawer.get(); }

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
    std::string m_hintDialogue;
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
    void bindCurrencyLabels();
    void setUpCurrencyDisplays();
    void subscribeToNotes();

    // event HUD, featured buttons, drawers, quest button
    View* m_eventLeft = nullptr;
    View* m_eventRight = nullptr;
    View* m_eventTop = nullptr;
    View* m_eventBottom = nullptr;
    void loadEmbeddedEventHud();
    void setUpEventHud();
    void placeFeaturedButtons();
    void setUpHolders();
    void setUpQuestButton();
    void setUpOrderBoardWidget();
    void openPowerScore();
    void startSmartFingers();
    void cancelSmartFingers();
    bool offerWallEnabled() const;
};

}  // namespace Vrn
