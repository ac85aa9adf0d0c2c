#pragma once
// The deco game interface of the play-area tests: the engine's defaults, a recording dialog
// manager, the tooltip factory and the play area the test hands it, and a player whose current
// space the test sets.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameGlobals.h"
#include "deco/DecoDialogManager.h"
#include "deco/DecoGameInterface.h"
#include "model/ModelFixtures.h"

namespace DecoTest {

// Records the shop and inventory calls of the script actions as "operation(parameter)".
class RecordingDialogManager : public Vrn::DecoDialogManager {
public:
    std::vector<std::string> calls;

    void onPlayerLevelChanged(const Vrn::PlayerLevelChangedNote&) override {}
    void onGoalStarted(const Vrn::GoalStartedNote&) override {}
    void showPremiumCurrencyStore(const std::string&) override {}
    void showRegularCurrencyStore(const std::string&) override {}
    void onNotEnoughMoney(const Vrn::NotEnoughMoneyNote&) override {}
    void showBoosterPack(const std::string& p) override { calls.push_back("showBoosterPack(" + p + ")"); }
    void showInventory() override { calls.push_back("showInventory()"); }
    void showShopTab(const std::string& p) override { calls.push_back("showShopTab(" + p + ")"); }
    void showShopItem(const std::string& p) override { calls.push_back("showShopItem(" + p + ")"); }
    void buyNow(const std::string& p) override { calls.push_back("buyNow(" + p + ")"); }
};

class TestDecoGame : public Vrn::DecoGameInterface {
public:
    ~TestDecoGame() override = default;

    // What createPlayArea hands out (null by default).
    std::function<Vrn::DecoPlayArea*(std::shared_ptr<Vrn::Player>)> makePlayArea;
    Vrn::TooltipFactory* tooltipFactory = nullptr;
    RecordingDialogManager dialogs;

    Vrn::TooltipFactory* getTooltipFactory() override { return tooltipFactory; }
    Vrn::DecoPlayArea* createPlayArea(std::shared_ptr<Vrn::Player> player) override
    {
        return makePlayArea ? makePlayArea(std::move(player)) : nullptr;
    }
    Vrn::DialogManager* getDialogManager() override { return &dialogs; }

    void onPurchaseVerified(const std::string&, const std::string&) override {}
    void onPurchaseUpdated() override {}
    const Vrn::GameGlobals& getGlobals() override { return globals; }
    std::string getBundleId() override { return "com.example.kestrin"; }
    std::string getDisplayName() override { return "Kestrin"; }
    std::string getApiBaseUrl() override { return "http://127.0.0.1:8080/"; }
    std::string getStaticHostUrl() override { return "http://127.0.0.1:8081/"; }
    std::string getLoadingMusicFile() override { return {}; }
    void onLoadingBegin() override {}
    void onLoadingEnd() const override {}
    std::string getRequestSaltPrefix() override { return {}; }
    std::string getRequestSaltSuffix() override { return {}; }
    std::string getAliasSaltPrefix() override { return {}; }
    std::string getAliasSaltSuffix() override { return {}; }
    std::string getAppVersion() override { return "1.0.0"; }
    std::shared_ptr<Vrn::ViewController> createHudController(std::shared_ptr<Vrn::Player>) override { return nullptr; }
    std::shared_ptr<void> gameHook35() override { return nullptr; }
    std::string getSocialAppId() override { return {}; }
    void gameHook37() override {}
    std::vector<std::string> getSocialPermissions() override { return {}; }
    std::string getTwitterMessage(int) override { return {}; }
    std::string getTwitterFallbackMessage() override { return {}; }
    std::string getUrlScheme() override { return {}; }
    std::string getGiftLandingPageUrl() override { return {}; }
    void onPause() override {}
    void setLocalPlayer(std::shared_ptr<Vrn::Player>) override {}
    void forceUpgrade(bool) override {}
    void onLocalPlayerReady() override {}
    std::shared_ptr<Vrn::Player> createPlayerFromJson(const Vrn::JsonMap&, bool) override { return nullptr; }
    std::shared_ptr<Vrn::Player> createPlayerFromSave(const KestrinMessages::Player&, bool) override { return nullptr; }
    void validateConfig(std::vector<ConfigError>&) override {}
    void onPlayerIdAssigned() override {}
    sg::Color4B getClearColor() override { return sg::Color4B{10, 20, 30, 255}; }
    std::string rewriteCall(const Vrn::JsonArray&) override { return {}; }

private:
    struct Globals : Vrn::GameGlobals {
        std::string getDefaultHelpUrl() const override { return {}; }
        int getTileSize() const override { return 200; }
        int getElevationHeight() const override { return 200; }
        float characterScale() const override { return 1.97f; }
    } globals;
};

}  // namespace DecoTest
