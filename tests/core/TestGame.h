#pragma once
// A game interface with every game-only operation answered plainly, recording what the engine
// asked of it.

#include <memory>
#include <string>
#include <vector>

#include "core/GameGlobals.h"
#include "core/GameInterface.h"

namespace Vrn {
// Stands in for the view layer's screens.
class ViewController {
public:
    virtual ~ViewController() = default;
};
}  // namespace Vrn

namespace Vrn::TestSupport {

struct TestGlobals : GameGlobals {
    std::string helpUrl = "https://help.example.invalid/default";
    std::string getDefaultHelpUrl() const override { return helpUrl; }
    int getTileSize() const override { return 200; }
    int getElevationHeight() const override { return 200; }
    float characterScale() const override { return 1.97f; }
};

class TestGame : public GameInterface {
public:
    ~TestGame() = default;

    std::vector<std::string> calls;
    TestGlobals globals;
    bool throwOnStart = false;
    bool hasArea = true;
    bool allowPeriodicSave = true;
    bool handleGifts = false;
    std::vector<JsonMap> gifts;
    int gameEventsSent = 0;

    void onPurchaseVerified(const std::string&, const std::string&) override {}
    void onPurchaseUpdated() override {}
    const GameGlobals& getGlobals() override { return globals; }
    std::string getBundleId() override { return "com.example.kestrin"; }
    std::string getDisplayName() override { return "Kestrin"; }
    std::string getApiBaseUrl() override { return "http://127.0.0.1:8080/"; }
    std::string getStaticHostUrl() override { return "http://127.0.0.1:8081/"; }
    std::string getLoadingMusicFile() override { return "loading.mp3"; }
    void onLoadingBegin() override { calls.push_back("onLoadingBegin"); }
    void onLoadingEnd() const override {}
    DialogManager* getDialogManager() override { return nullptr; }
    PlayTouchRecognizer* touchRecognizer() override { return nullptr; }
    std::string getRequestSaltPrefix() override { return "prefix"; }
    std::string getRequestSaltSuffix() override { return "suffix"; }
    std::string getAliasSaltPrefix() override { return "aliasprefix"; }
    std::string getAliasSaltSuffix() override { return "aliassuffix"; }
    std::string getAppVersion() override { return "1.2.0"; }
    std::shared_ptr<ViewController> createHudController(std::shared_ptr<Player>) override { return nullptr; }
    std::shared_ptr<void> gameHook35() override { return nullptr; }
    std::string getSocialAppId() override { return {}; }
    void gameHook37() override {}
    std::vector<std::string> getSocialPermissions() override { return {}; }
    std::string getTwitterMessage(int) override { return {}; }
    std::string getTwitterFallbackMessage() override { return {}; }
    std::string getUrlScheme() override { return "kestrin"; }
    std::string getGiftLandingPageUrl() override { return {}; }
    void onPause() override {}
    bool handleGift(const JsonMap& payload) override
    {
        gifts.push_back(payload);
        return handleGifts;
    }
    void setLocalPlayer(std::shared_ptr<Player>) override {}
    void forceUpgrade(bool) override {}
    void onLocalPlayerReady() override {}
    std::shared_ptr<Player> createPlayerFromJson(const JsonMap&, bool) override { return nullptr; }
    std::shared_ptr<Player> createPlayerFromSave(const KestrinMessages::Player&, bool) override { return nullptr; }
    void validateConfig(std::vector<ConfigError>&) override {}
    void switchPlayArea(sg::Scene*, std::shared_ptr<Player>) override {}
    bool hasPlayArea() override { return hasArea; }
    void onPlayerIdAssigned() override {}
    sg::Color4B getClearColor() override { return sg::Color4B{255, 0, 51, 255}; }
    std::string rewriteCall(const JsonArray&) override { return {}; }
    bool isPeriodicSaveAllowed() override { return allowPeriodicSave; }
    void sendGameEvents() override { ++gameEventsSent; }

    void onStart() override
    {
        calls.push_back("onStart");
        if (throwOnStart) throw std::runtime_error("start failed");
    }
    // The game logs in elsewhere; here connect is only recorded.
    void connect() override { calls.push_back("connect"); }
};

}  // namespace Vrn::TestSupport
