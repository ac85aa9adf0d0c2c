#pragma once
// The game interface the host program runs until the game object exists: hosts and salts from
// the run's settings, the player kept as its saved message, and a deco play area over an empty
// space that it owns.

#include <memory>
#include <string>

#include "PlatformSettings.h"
#include "core/GameGlobals.h"
#include "deco/DecoGameInterface.h"
#include "deco/TooltipFactory.h"

namespace KestrinMessages {
class Player;
}

namespace Vrn {

class Space;

class MinimalGame : public DecoGameInterface {
public:
    explicit MinimalGame(PlatformSettings::Settings settings);
    ~MinimalGame();

    // The saved player as loaded; the save flow writes it back.
    bool writePlayer(KestrinMessages::Player& message) const;
    bool reachedInteractive() { return hasPlayArea(); }

    void onPurchaseVerified(const std::string&, const std::string&) override {}
    void onPurchaseUpdated() override {}
    const GameGlobals& getGlobals() override { return m_globals; }
    std::string getBundleId() override { return "com.kestrin.linux"; }
    std::string getDisplayName() override { return "Kestrin"; }
    std::string getApiBaseUrl() override { return m_settings.apiBaseUrl; }
    std::string getStaticHostUrl() override { return m_settings.staticHostUrl; }
    std::string getConfigHostUrl() override { return m_settings.configHostUrl; }
    std::string getLoadingMusicFile() override { return {}; }
    // Loading notes go to the log.
    void onLoadingBegin() override;
    void onLoadingProgressText(const std::string& text) override;
    void onLoadingEnd() const override;
    DialogManager* getDialogManager() override { return nullptr; }
    std::string getRequestSaltPrefix() override { return m_settings.requestSaltPrefix; }
    std::string getRequestSaltSuffix() override { return m_settings.requestSaltSuffix; }
    std::string getAliasSaltPrefix() override { return m_settings.aliasSaltPrefix; }
    std::string getAliasSaltSuffix() override { return m_settings.aliasSaltSuffix; }
    std::string getAppVersion() override { return "1.0.0"; }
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
    void setLocalPlayer(std::shared_ptr<Player>) override {}
    void forceUpgrade(bool required) override;
    void onLocalPlayerReady() override {}
    std::shared_ptr<Player> createPlayerFromJson(const JsonMap&, bool) override { return nullptr; }
    std::shared_ptr<Player> createPlayerFromSave(const KestrinMessages::Player& message, bool isRemote) override;
    void validateConfig(std::vector<ConfigError>&) override {}
    // The play space: an empty space, the engine's tooltips.
    TooltipFactory* getTooltipFactory() override { return &m_tooltipFactory; }
    DecoPlayArea* createPlayArea(std::shared_ptr<Player> player) override;
    void onPlayerIdAssigned() override {}
    sg::Color4B getClearColor() override { return sg::Color4B{20, 40, 60, 255}; }
    std::string rewriteCall(const JsonArray&) override { return {}; }
    // Logs in (the known alias, else this device) and then connects the engine.
    void connect() override;
    void onLoggedIn(void* error);

private:
    // The game's own globals take over with the game (M2-12); until then its measures.
    struct Globals : GameGlobals {
        std::string getDefaultHelpUrl() const override { return "https://kestrin.invalid/help"; }
        int getTileSize() const override { return 200; }
        int getElevationHeight() const override { return 200; }
        float characterScale() const override { return 1.97f; }
    };
    PlatformSettings::Settings m_settings;
    Globals m_globals;
    std::unique_ptr<KestrinMessages::Player> m_player;
    std::unique_ptr<Space> m_space;
    TooltipFactory m_tooltipFactory;
};

}  // namespace Vrn
