#pragma once
// The minimal game interface the host program runs the engine with while the game object does
// not exist: identity and endpoints from the run settings, the game-only operations answered
// plainly, and the loading notes written to the log.

#include <memory>
#include <string>

#include "linux/PlatformSettings.h"
#include "core/GameGlobals.h"
#include "core/GameInterface.h"

namespace Vrn::Host {

class HostGlobals : public GameGlobals {
public:
    std::string getDefaultHelpUrl() const override;
};

class HostGame : public GameInterface {
public:
    explicit HostGame(PlatformSettings::Settings settings);
    ~HostGame();

    // Identity and endpoints.
    const GameGlobals& getGlobals() override { return m_globals; }
    std::string getBundleId() override;
    std::string getDisplayName() override;
    std::string getApiBaseUrl() override { return m_settings.apiBaseUrl; }
    std::string getStaticHostUrl() override { return m_settings.staticHostUrl; }
    std::string getConfigHostUrl() override { return m_settings.configHostUrl; }
    std::string getLoadingMusicFile() override { return {}; }
    std::string getRequestSaltPrefix() override { return m_settings.requestSaltPrefix; }
    std::string getRequestSaltSuffix() override { return m_settings.requestSaltSuffix; }
    std::string getAliasSaltPrefix() override { return m_settings.aliasSaltPrefix; }
    std::string getAliasSaltSuffix() override { return m_settings.aliasSaltSuffix; }
    std::string getAppVersion() override;
    std::string getUrlScheme() override { return "kestrin"; }

    // Loading notes.
    void onLoadingBegin() override;
    void onLoadingProgressText(const std::string& text) override;
    void onLoadingConfigReady() override;
    void onLoadingPlayerLoaded() override;
    void onLoadingEnd() const override;

    // No game layer, screens or social features yet.
    void onPurchaseVerified(const std::string&, const std::string&) override {}
    void onPurchaseUpdated() override {}
    DialogManager* getDialogManager() override { return nullptr; }
    PlayTouchRecognizer* touchRecognizer() override { return nullptr; }
    std::shared_ptr<ViewController> createHudController(std::shared_ptr<Player>) override { return nullptr; }
    std::shared_ptr<void> gameHook35() override { return nullptr; }
    std::string getSocialAppId() override { return {}; }
    void gameHook37() override {}
    std::vector<std::string> getSocialPermissions() override { return {}; }
    std::string getTwitterMessage(int) override { return {}; }
    std::string getTwitterFallbackMessage() override { return {}; }
    std::string getGiftLandingPageUrl() override { return {}; }
    void onPause() override {}
    void setLocalPlayer(std::shared_ptr<Player>) override {}
    void forceUpgrade(bool required) override;
    void onLocalPlayerReady() override {}
    std::shared_ptr<Player> createPlayerFromJson(const JsonMap&, bool) override { return nullptr; }
    std::shared_ptr<Player> createPlayerFromSave(const KestrinMessages::Player&, bool) override { return nullptr; }
    void validateConfig(std::vector<ConfigError>&) override {}
    void switchPlayArea(sg::Scene*, std::shared_ptr<Player>) override {}
    bool hasPlayArea() override { return false; }
    void onPlayerIdAssigned() override;
    sg::Color4B getClearColor() override;
    std::string rewriteCall(const JsonArray&) override { return {}; }
    void onSaveConflict() override;

private:
    PlatformSettings::Settings m_settings;
    HostGlobals m_globals;
};

}  // namespace Vrn::Host
