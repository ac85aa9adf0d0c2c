#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "GameFixture.h"
#include "Migration/Manager.h"
#include "Migration/Material.h"
#include "Torvik.pb.h"
#include "ZOPlayer.h"
#include "ZOErrorModal.h"
#include "ZOGlobals.h"
#include "common/Error.h"
#include "common/Hooks.h"
#include "common/Notif/NC.h"
#include "core/ConfigurationSet.h"
#include "core/FileCacheManager.h"
#include "core/GameInterface.h"
#include "core/UserDefaults.h"
#include "model/PlayerLevelManager.h"
#include "model/Wallet.h"
#include "support/FailureText.h"
#include "support/LogCapture.h"
#include "view/View.h"
#include "view/ViewControllerManager.h"
#include "view/ViewLayerNotes.h"

using namespace Vrn;

namespace {

using TestSupport::failure;

KestrinMessages::Player savedPlayer(bool campaignProgress, const std::vector<std::string>& finishedEvents = {})
{
    KestrinMessages::Player player;
    auto* game = player.MutableExtension(KestrinMessages::zo_player);
    if (campaignProgress) game->mutable_campaign_progress()->add_node_progress()->set_times_completed(1);
    for (const std::string& event : finishedEvents)
        game->mutable_event_manager()->add_finished_event_ids(event);
    return player;
}

TEST(ZOGameTest, TheDelegateMakesTheGameInterfaceBeforeLaunch)
{
    ZOGame& game = TestSupport::testGame();
    ASSERT_TRUE(GameInterface::hasInstance());
    EXPECT_EQ(&GameInterface::getInstance(), &game);
    EXPECT_EQ(&ZOGame::getInstance(), &game);
}

TEST(ZOGameTest, IdentityAndSaltsAreTheRunsSettings)
{
    ZOGame& game = TestSupport::testGame();
    const ZODeployment settings = TestSupport::testDeployment();
    EXPECT_EQ(game.getApiBaseUrl(), settings.apiBaseUrl);
    EXPECT_EQ(game.getStaticHostUrl(), settings.staticAssetHost);
    EXPECT_EQ(game.getRequestSaltPrefix(), settings.requestSaltPrefix);
    EXPECT_EQ(game.getRequestSaltSuffix(), settings.requestSaltSuffix);
    EXPECT_EQ(game.getAliasSaltPrefix(), settings.aliasSaltPrefix);
    EXPECT_EQ(game.getAliasSaltSuffix(), settings.aliasSaltSuffix);

    // Without registered settings, or with a salt missing, there is no game.
    ZODeployment::setSource(nullptr);
    EXPECT_EQ(failure([] { ZODeployment::current(); }), "No deployment settings registered for the game");
    ZODeployment::setSource([] {
        ZODeployment noSalt = TestSupport::testDeployment();
        noSalt.aliasSaltSuffix.clear();
        return noSalt;
    });
    EXPECT_EQ(failure([] { ZODeployment::current(); }), "The deployment settings lack a salt");
    ZODeployment::setSource(TestSupport::testDeployment);
}

TEST(ZOGameTest, ConstantsAndRegistries)
{
    ZOGame& game = TestSupport::testGame();
    const ZOGlobals globals;
    EXPECT_EQ(globals.tileSize(), 200);
    EXPECT_EQ(globals.heightScale(), 200);
    EXPECT_DOUBLE_EQ(globals.frameRate(), 60.0);
    EXPECT_DOUBLE_EQ(globals.fadeTime(), 0.25);
    EXPECT_DOUBLE_EQ(globals.baseScale(), 1.0);
    EXPECT_EQ(globals.baseOffset(), 0);
    EXPECT_EQ(globals.supportPage().size(), 73u);
    EXPECT_FLOAT_EQ(globals.modelScale(), 1.97f);
    EXPECT_EQ(globals.libraryPath().size(), 28u);
    EXPECT_EQ(globals.privacyPage().size(), 40u);
    EXPECT_EQ(game.getGlobals().getTileSize(), 200);
    EXPECT_EQ(ConfigurationSet::getInstance().getMergeMode(), 1);
    EXPECT_EQ(View::getGlobalMode(), 4);

    EXPECT_EQ(game.getLoadingMusicFile(), "Mx_LoadingStinger_01.mp3");
    EXPECT_EQ(game.gameHook105(), 350);
    EXPECT_EQ(game.gameHook106(), 0);
    EXPECT_EQ(game.sizeSetting(), 512);
    EXPECT_EQ(game.getSocialPermissions(), std::vector<std::string>{"user_friends"});
    const JsonArray fields = game.getConfigFeatures();
    ASSERT_EQ(fields.getSize(), 2u);
    EXPECT_EQ(fields.getString(0), "t");
    EXPECT_EQ(fields.getString(1), "b");

    game.registerCurrencyTypes();
    const auto& types = Wallet::getCurrencyTypes();
    EXPECT_EQ(types.names(), (std::vector<std::string>{"regular", "premium", "bronze", "silver", "gold", "event"}));
    EXPECT_EQ(types.getMapping("event"), 5);
    EXPECT_EQ(types.purchaseDescriptions().at("fastFinishBuilding"), "finish construction of this building");
    EXPECT_EQ(types.purchaseDescriptions().size(), 3u);
}

TEST(ZOGameTest, BinaryDocumentsAddTheDialogTables)
{
    ZOGame& game = TestSupport::testGame();
    for (const char* name : {"CharacterDialog", "DialogNewsroom", "Animation3D", "CharAnimSequence"})
        EXPECT_TRUE(game.isEngineObjectConfig(name)) << name;
    for (const char* name : {"Character", "Goal", ""}) EXPECT_FALSE(game.isEngineObjectConfig(name)) << name;
}

TEST(ZOGameTest, StartUpDocumentsFollowTheThreeRules)
{
    struct Case {
        const char* tags;
        bool progress;
        bool needed;
    };
    const Case cases[] = {
        {"[0]", false, true},  {"[0]", true, true},    {"[2, 0]", false, true},
        {"[1]", false, true},  {"[2]", false, false},  {"[2]", true, true},
        {"[]", false, false},  {"[]", true, true},     {"[7]", true, true},
    };
    const JsonArray names(R"(["base", "campaign", "halloween"])");
    for (const Case& c : cases)
        EXPECT_EQ(ZOGame::isConfigNeeded(JsonArray(c.tags), names, savedPlayer(c.progress)), c.needed)
            << c.tags << (c.progress ? " with" : " without") << " campaign progress";
    // A tag named after a finished event is needed; a tag beyond the names matches nothing and
    // the document is still needed (every document is, with campaign progress).
    EXPECT_TRUE(ZOGame::isConfigNeeded(JsonArray("[2]"), names, savedPlayer(true, {"halloween"})));
    EXPECT_TRUE(ZOGame::isConfigNeeded(JsonArray("[9]"), names, savedPlayer(true, {"halloween"})));
    // Without a saved game document nothing shows campaign progress.
    EXPECT_FALSE(TestSupport::testGame().isConfigNeeded(JsonArray("[2]"), names));
}

TEST(ZOGameTest, VersionTextIsReadOnceAndComparesDotted)
{
    ZOGame& game = TestSupport::testGame();
    FileCacheManager& cache = FileCacheManager::getInstance();
    cache.removeFile("version.txt");
    if (!cache.isCached("version.txt"))
        EXPECT_EQ(failure([&] { game.versionText(); }), "Unable to load version.txt");
    ASSERT_TRUE(cache.writeFile("1.4.2\n", "version.txt"));
    EXPECT_EQ(game.versionText(), "1.4.2");
    EXPECT_EQ(game.getAppVersion(), "1.4.2");
    ASSERT_TRUE(cache.writeFile("9.9.9", "version.txt"));
    EXPECT_EQ(game.versionText(), "1.4.2") << "kept for the process";

    EXPECT_TRUE(game.isSaveVersionSupported("1.4.2"));
    EXPECT_TRUE(game.isSaveVersionSupported("1.3.10"));
    EXPECT_FALSE(game.isSaveVersionSupported("1.10"));
    EXPECT_FALSE(game.isSaveVersionSupported("2"));
}

TEST(ZOGameTest, RetryTimingComesAfterTheEnginesConfigurationStep)
{
    ZOGame& game = TestSupport::testGame();
    ConfigurationSet& set = ConfigurationSet::getInstance();
    set.clear();
    set.setSection("GameLogicParameters", JsonMap(R"({"connectionRetryDelay": 25, "allowImmediateRetry": false})").node());
    game.afterConfigReady();
    EXPECT_EQ(game.connectionRetryDelay(), 25);
    EXPECT_FALSE(game.allowImmediateRetry());
    set.clear();
    game.afterConfigReady();
    EXPECT_EQ(game.connectionRetryDelay(), 10);
    EXPECT_TRUE(game.allowImmediateRetry());
}

std::map<std::string, std::string>& memoryDefaults()
{
    static std::map<std::string, std::string> defaults;
    return defaults;
}

struct ViewChangeWatcher : Lifetime {
    int changes = 0;
};

TEST(ZOGameTest, InteractiveTurnsTheTutorialPromptOffAndAnnouncesTheView)
{
    ZOGame& game = TestSupport::testGame();
    ViewChangeWatcher watcher;
    auto& nc = Notif::NC<Notif::Generic>::instance();
    nc.subscribe<ViewChangedNote>(LifetimeCallback<void(const ViewChangedNote&)>(
        [](ViewChangeWatcher& w, const ViewChangedNote&) { ++w.changes; }, watcher));
    // User defaults kept in memory.
    auto& hooks = Hooks::registry();
    const auto savedGet = hooks.getUserDefaultString;
    const auto savedSet = hooks.setUserDefaultString;
    hooks.getUserDefaultString = [](const std::string& key, const std::string& fallback) {
        const auto found = memoryDefaults().find(key);
        return found == memoryDefaults().end() ? fallback : found->second;
    };
    hooks.setUserDefaultString = [](const std::string& key, const std::string& value) { memoryDefaults()[key] = value; };
    UserDefaults::setBool("showTutorial", true);
    game.onInteractive();
    EXPECT_FALSE(UserDefaults::getBool("showTutorial", true));
    EXPECT_EQ(watcher.changes, 1);
    nc.unsubscribe(&watcher);
    hooks.getUserDefaultString = savedGet;
    hooks.setUserDefaultString = savedSet;

    EXPECT_FALSE(game.isTutorialPending()) << "no local player";
}

TEST(ZOGameTest, AHudNeedsAPlayArea)
{
    ZOGame& game = TestSupport::testGame();
    ASSERT_FALSE(game.hasPlayArea());
    EXPECT_EQ(failure([&] { game.createHudController(nullptr); }),
              "ZOGame: In getHudController, Called getPlayArea before play area exists");
}

TEST(ZOGameTest, ErrorsReachThePlayerThroughTheGamesErrorModal)
{
    TestSupport::testGame();
    Error::Services& services = Error::services();
    const Error::Services saved = services;
    bool restarted = false;
    services.restartEngine = [&] { restarted = true; };
    TestSupport::LogCapture log;
    Error::showError("SOME_TITLE", "Something broke");
    Error::clearReentrancy();
    ViewControllerManager& manager = ViewControllerManager::getInstance();
    ZOErrorModal* modal = manager.getViewControllerOfType<ZOErrorModal>();
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->title(), "SOME_TITLE");
    EXPECT_NE(modal->message().find("Something broke"), std::string::npos);
    EXPECT_EQ(modal->buttonStyle(), ZOGenericModal::kStyleSingle);
    modal->onButton(0);
    services = saved;
    EXPECT_TRUE(restarted) << "the modal's button restarts the engine";
    EXPECT_EQ(manager.getViewControllerOfType<ZOErrorModal>(), nullptr);
}

TEST(ZOGameTest, TheGamesGenericModalRunsTheCallbackOnItsButton)
{
    ZOGame& game = TestSupport::testGame();
    for (const int flag : {0, 1}) {
        int taps = 0;
        auto modal = std::dynamic_pointer_cast<ZOGenericModal>(
            game.createGenericModal("Title", "Text", [&] { ++taps; }, flag, "", 0));
        ASSERT_NE(modal, nullptr);
        EXPECT_EQ(modal->title(), "Title");
        EXPECT_EQ(modal->message(), "Text");
        EXPECT_EQ(modal->buttonStyle(), ZOGenericModal::kStyleSingle);
        ViewControllerManager& manager = ViewControllerManager::getInstance();
        manager.pushViewController(modal, false);
        modal->closeIfAllowed();
        EXPECT_EQ(manager.getViewControllerOfType<ZOGenericModal>() != nullptr, flag == 0) << flag;
        if (flag == 0) modal->onButton(0);
        EXPECT_EQ(taps, flag == 0 ? 1 : 0) << flag;
        EXPECT_EQ(manager.getViewControllerOfType<ZOGenericModal>(), nullptr) << flag;
    }
}

TEST(ZOGameTest, TheGameMakesGamePlayersAndWritesTheLocalOne)
{
    ZOGame& game = TestSupport::testGame();
    PlayerLevelManager::getInstance().buildLevels(JsonArray(R"([{"level": 1, "xp": 0}, {"level": 2, "xp": 100}])"),
                                                  JsonArray("[]"));
    KestrinMessages::Player saved = savedPlayer(true);
    saved.set_level(1);
    saved.MutableExtension(KestrinMessages::zo_player)->add_campuses();
    const auto local = std::dynamic_pointer_cast<ZOPlayer>(game.createPlayerFromSave(saved, false));
    ASSERT_NE(local, nullptr);
    EXPECT_FALSE(local->isRemote());
    EXPECT_EQ(local->loadCount(), 1);
    const auto visited = std::dynamic_pointer_cast<ZOPlayer>(game.createPlayerFromSave(saved, true));
    ASSERT_NE(visited, nullptr);
    EXPECT_TRUE(visited->isRemote());
    EXPECT_EQ(visited->loadCount(), 0) << "a visited player reads its campuses only";
    EXPECT_NE(TestSupport::failure([&] { game.createPlayerFromJson(JsonMap(), false); }).find("Psssshhhh, json..."),
              std::string::npos);

    KestrinMessages::Player written;
    EXPECT_FALSE(game.writePlayer(written)) << "nobody to save yet";
    Player::setCurrentPlayer(local);
    ASSERT_TRUE(game.writePlayer(written));
    const KestrinMessages::ZOPlayer& part = written.GetExtension(KestrinMessages::zo_player);
    EXPECT_EQ(part.campuses_size(), 1);
    EXPECT_EQ(part.load_count(), 1);
    EXPECT_EQ(part.campaign_progress().node_progress_size(), 1) << "a later feature's record is carried";
    Player::setCurrentPlayer(nullptr);
}

TEST(ZOGameTest, StartUpGoesOnAfterTheLocalPlayersMigrations)
{
    ZOGame& game = TestSupport::testGame();
    TestSupport::LogCapture log;
    int done = 0;
    game.runWhenReady([&done] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(log.contains("Skip ZOGame::preStartupComplete, local player is not available."));

    // No converter configured: the run records nothing and start-up goes on at once.
    ConfigurationSet::getInstance().clear();
    Migration::Material::Factory::instance().reload();
    PlayerLevelManager::getInstance().buildLevels(JsonArray(R"([{"level": 1, "xp": 0}, {"level": 2, "xp": 100}])"),
                                                  JsonArray("[]"));
    KestrinMessages::Player saved;
    saved.set_level(1);
    saved.MutableExtension(KestrinMessages::zo_player)->add_campuses();
    const auto local = std::dynamic_pointer_cast<ZOPlayer>(game.createPlayerFromSave(saved, false));
    Player::setCurrentPlayer(local);
    game.runWhenReady([&done] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(local->migrationManager()->history().empty());
    Player::setCurrentPlayer(nullptr);
}

}  // namespace
