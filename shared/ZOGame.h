#pragma once
// The game object: the game's one implementation of the engine's game interface, living for the
// process. It gives the engine the game's identity and endpoints (settings of the run), logs the
// player in, reads every configuration table in its fixed order, decides which configuration
// documents start-up needs, makes the game players from their saved documents, writes the local
// one for the save flow, runs the start-up migrations and builds the play area.
// It owns the game's dialog manager, globals, tooltip factory and content-pack loader, and its
// note subscriptions.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ZODeployment.h"
#include "ZODialogManager.h"
#include "ZOGlobals.h"
#include "common/Error.h"
#include "common/Lifetime.h"
#include "deco/DecoGameInterface.h"
#include "ZOSpriteFactory.h"
#include "ZOTooltipFactory.h"

namespace KestrinMessages {
class Player;
}

namespace Vrn {

class CombatLaunchParams;
class ContentPackLoader;
class Space;
namespace Combat {
class ArenaSpace;
class StatBoostGroup;
}  // namespace Combat

class ZOGame : public DecoGameInterface {
public:
    // The game interface singleton seen as the game; fatal before the game exists.
    static ZOGame& getInstance();

    // Reads the deployment settings the platform registered (fatal without them).
    ZOGame();
    ~ZOGame() override;

    const Lifetime& lifetime() const { return m_lifetime; }

    // Purchases.
    void onPurchaseVerified(const std::string& product, const std::string& transactionId) override;
    void onPurchaseUpdated() override {}

    // Identity, endpoints and settings.
    JsonArray getConfigFeatures() override { return configReplyFields(); }
    bool isStartupConfig(const JsonArray& tags, const JsonArray& tagNames) override
    {
        return isConfigNeeded(tags, tagNames);
    }
    const GameGlobals& getGlobals() override { return m_globals; }
    std::string getBundleId() override { return m_deployment.bundleIdentifier; }
    std::string getDisplayName() override { return m_deployment.displayName; }
    std::string getApiBaseUrl() override { return m_deployment.apiBaseUrl; }
    std::string getStaticHostUrl() override { return m_deployment.staticAssetHost; }
    std::string getConfigHostUrl() override { return m_deployment.configHost; }
    std::string getLoadingMusicFile() override { return "Mx_LoadingStinger_01.mp3"; }
    // The per-document fields of the "config" reply the game reads: ["t", "b"].
    static JsonArray configReplyFields();
    // Whether a configuration document is needed before start-up goes on (three rules in order).
    bool isConfigNeeded(const JsonArray& tags, const JsonArray& tagNames);
    // The same rules over a given saved document.
    static bool isConfigNeeded(const JsonArray& tags, const JsonArray& tagNames, const KestrinMessages::Player& saved);

    // Loading notes.
    void onLoadingBegin() override;
    void onLoadingConfigReady() override { onConfigReady(); }
    void onLoadingPlayerLoaded() override;
    void onLoadingEnd() const override;
    // The configuration step: every game table in its fixed order.
    void onConfigReady();
    // The engine's own configuration step (achievements ... timed promotions, anim model mapper).
    void runEngineConfigStep() { GameInterface::onLoadingConfigReady(); }
    // The dialog manager's set-up at its configuration step.
    void initDialogManager();
    // Loading has ended: the loading screen goes and the loading stinger fades out over a second.
    void endLoading();
    // After the engine's configuration-ready step: the retry timing of "GameLogicParameters".
    void onConfigApplied();
    void afterConfigReady() override { onConfigApplied(); }
    int32_t connectionRetryDelay() const { return m_connectionRetryDelay; }
    bool allowImmediateRetry() const { return m_allowImmediateRetry; }

    DialogManager* getDialogManager() override { return &m_dialogManager; }
    // The campus's move mode: the game's decorate cursor.
    std::shared_ptr<DecorateCursor> createDecorateCursor(DecoPlayArea* playArea) override;
    ZODialogManager& dialogManager() { return m_dialogManager; }
    void addNeededAndWantedFiles(FileSet& needed, FileSet& wanted) override { collectNeededFiles(needed, wanted); }
    void collectNeededFiles(FileSet& needed, FileSet& wanted);
    void addSecondaryNeededFiles(FileSet& files) override;

    // Checksum and alias salts: settings of the run, never logged.
    std::string getRequestSaltPrefix() override { return m_deployment.requestSaltPrefix; }
    std::string getRequestSaltSuffix() override { return m_deployment.requestSaltSuffix; }
    std::string getAliasSaltPrefix() override { return m_deployment.aliasSaltPrefix; }
    std::string getAliasSaltSuffix() override { return m_deployment.aliasSaltSuffix; }

    // Versions.
    std::string getAppVersion() override { return versionText(); }
    // "version.txt" of the application, read once; "Unable to load version.txt" when empty.
    const std::string& versionText();
    bool isSaveVersionSupported(const std::string& saveVersion) override;
    void validateVersionText();

    // HUD and social.
    std::shared_ptr<ViewController> createHudController(std::shared_ptr<Player> player) override;
    // The game's goal progress manager for each player.
    GoalProgressManager* createGoalProgressManager(std::shared_ptr<Player> player) override;
    std::shared_ptr<void> gameHook35() override { return secondaryHudController(); }
    std::shared_ptr<void> secondaryHudController() { return nullptr; }
    std::string getSocialAppId() override { return m_deployment.socialAppId; }
    void gameHook37() override {}
    std::vector<std::string> getSocialPermissions() override { return socialReadPermissions(); }
    static std::vector<std::string> socialReadPermissions() { return {"user_friends"}; }
    int gameHook39() override { return socialPublishFlag(); }
    int socialPublishFlag() const { return 0; }
    std::string getTwitterMessage(int) override { return kNoShortMessageAccount; }
    std::string getTwitterFallbackMessage() override { return kNoShortMessageAccount; }
    std::string getUrlScheme() override { return m_deployment.customUrlScheme; }
    std::string getGiftLandingPageUrl() override { return m_deployment.giftLandingPage; }

    // Pausing, actions and scripts.
    void onPause() override {}
    // Script actions go to the game's action table.
    bool performAction(const std::string& name, const std::string& arguments) override;
    // The deco interface's bindings, then the game's.
    void registerLuaBindings() override;
    // "regular" 0, "premium" 1, "bronze" 2, "silver" 3, "gold" 4, "event" 5, and the three
    // purchase descriptions.
    void registerCurrencyTypes() override;
    static void registerPurchaseDescriptions();
    // Whether the tutorial still runs for the local player; false for good once it has ended.
    bool isTutorialPending();

    // The player.
    // Keeps the player and lets the content-pack loader start its work.
    void setLocalPlayer(std::shared_ptr<Player> player) override { setPlayer(std::move(player)); }
    void setPlayer(std::shared_ptr<Player> player);
    void forceUpgrade(bool required) override;
    // The loaded player is stored: the dialog manager follows its notes again for it.
    void onLocalPlayerReady() override;
    std::shared_ptr<Player> createPlayerFromJson(const JsonMap& json, bool isRemote) override
    {
        return newPlayerFromState(json, isRemote);
    }
    std::shared_ptr<Player> createPlayerFromSave(const KestrinMessages::Player& message, bool isRemote) override
    {
        return newPlayerFromSave(message, isRemote);
    }
    // A new game player (remote when asked) loaded from the saved document or the JSON state.
    std::shared_ptr<Player> newPlayerFromSave(const KestrinMessages::Player& message, bool isRemote);
    std::shared_ptr<Player> newPlayerFromState(const JsonMap& json, bool isRemote);
    // The save flow's writer: the local game player into the document; false without one.
    bool writePlayer(KestrinMessages::Player& message) const;
    // Before start-up completes: the local player's material migrations, then `done`.
    void runWhenReady(std::function<void()> done) override { preStartupComplete(std::move(done)); }
    void preStartupComplete(std::function<void()> done);
    ContentPackLoader& contentPackLoader() { return *m_contentPackLoader; }
    // The goal manager's configuration checks.
    void validateConfig(std::vector<ConfigError>& errors) override { validateGoals(errors); }

    // The play area and its factories.
    TooltipFactory* getTooltipFactory() override { return &m_tooltipFactory; }
    SpriteFactory* getSpriteFactory() override { return &m_spriteFactory; }
    // The arena's play area while a battle is launched, else the campus one.
    DecoPlayArea* createPlayArea(std::shared_ptr<Player> player) override;
    // The campus play area, initialised and with its sprites made; null when it cannot start.
    DecoPlayArea* newPlayArea(std::shared_ptr<Player> player);
    bool reachedInteractive() { return hasPlayArea(); }
    // The deco interface's switch, then GameLayerChangedNote.
    void switchPlayArea(sg::Scene* parent, std::shared_ptr<Player> player) override;
    // A battle's launch: the arena's play area in place of the current one, the arena HUD at the
    // root of the view stack, the battle set up from the parameters, then GameLayerChangedNote.
    void launchArenaBattle(sg::Scene* parent, Combat::ArenaSpace& space, const CombatLaunchParams& params,
                           const Combat::StatBoostGroup& boosts);

    // Connection and saving.
    // Starts the game: new-device tracking, then the saved identity or the soft login.
    void connect() override { startGame(); }
    void startGame();
    void loginWithPlayerId(bool track);
    void loginWithDeviceAlias(bool track);
    void onPlayerIdAssigned() override {}
    bool isPeriodicSaveAllowed() override { return m_periodicSaveAllowed; }
    void setPeriodicSaveAllowed(bool allowed) { m_periodicSaveAllowed = allowed; }
    // The active playspace's clear colour.
    sg::Color4B getClearColor() override;
    // The engine's reset: the deco reset, then the dialog manager's subscriptions end.
    void onReset() override { addFeaturedModalListener(); }
    void addFeaturedModalListener();
    // Start-up has become interactive.
    void onInteractive();
    void checkFeaturedModals() override;
    // A background fetch: the content-pack loader asks the server for changed packs.
    void refreshContentPacks();

    // Objects the engine cannot build.
    std::shared_ptr<ViewController> createGenericModal(const std::string& title, const std::string& text,
                                                       std::function<void()> onButton, int flag,
                                                       const std::string& backgroundImage, int layoutOption) override;
    int gameHook105() override { return countSetting(); }
    int countSetting() const { return 350; }
    int gameHook106() override { return flagSetting() ? 1 : 0; }
    bool flagSetting() const { return false; }
    int sizeSetting() const { return 512; }
    // "CharacterDialog" and "DialogNewsroom" besides the engine's binary documents.
    bool isEngineObjectConfig(const std::string& name) override;
    std::string rewriteCall(const JsonArray&) override { return {}; }

    // State the notes and the engine set.
    bool softLoginAllowed() const { return m_softLoginAllowed; }
    bool accountLinked() const { return m_accountLinked; }
    void* remotePlayerContext() const { return m_remotePlayerContext; }

private:
    static constexpr const char* kNoShortMessageAccount = "NO_SHORT_MESSAGE_ACCOUNT";

    // Note handlers.
    void onSoftLogin(bool flag);
    void onLoadingScreenDismissed();
    // Login completions of the alias store.
    void onPlayerIdLogin(void* error);
    void onDeviceAliasLogin(void* error);
    void connectEngine();
    // The error presenter: an error modal whose button restarts the engine.
    void presentError(const std::string& title, const std::string& message);
    static int tileSize();

    Lifetime m_lifetime;
    // The battle whose play area is being made.
    Combat::ArenaSpace* m_launchingArena = nullptr;
    void* m_remotePlayerContext = nullptr;
    Player* m_player = nullptr;
    std::shared_ptr<void> m_pendingObject;
    ZODialogManager m_dialogManager;
    ZOGlobals m_globals;
    ZOTooltipFactory m_tooltipFactory;
    ZOSpriteFactory m_spriteFactory;
    bool m_softLoginAllowed = true;
    bool m_accountLinked = false;
    bool m_periodicSaveAllowed = true;
    bool m_allowImmediateRetry = true;
    bool m_immediateRetryAvailable = true;
    int32_t m_connectionRetryDelay = 10;
    bool m_accountReloginAllowed = true;
    // A login with a new device alias is under way.
    bool m_newAliasLoginSent = false;
    Error::Handler m_errorHandler;

    ZODeployment m_deployment;
    std::optional<std::string> m_versionText;
    std::unique_ptr<ContentPackLoader> m_contentPackLoader;
    // The owner of the loading stinger's fade (of the effect volume).
    struct MusicFade {
        float elapsed = 0;
        float from = 0;
        bool running = false;
    } m_musicFade;
};

}  // namespace Vrn
