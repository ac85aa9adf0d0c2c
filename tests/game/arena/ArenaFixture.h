#pragma once
// An arena battle on the screens' stage: the battle records of a small arena, the local player,
// a game whose play area is the arena's and whose sprites are the game's, a combat camera that
// the test can take away, and the battle's layout files served from a loopback host.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PlayAreaGame.h"
#include "RunnerFixture.h"
#include "ScreenStage.h"
#include "CameraManager.h"
#include "ZOPlayer.h"
#include "UIJsonOverrideManager.h"
#include "ZOSpriteFactory.h"
#include "2d/Camera.h"
#include "Camera/CombatCamera.h"
#include "base/Scheduler.h"
#include "core/FileCacheManager.h"
#include "combat/CombatArenaPlayArea.h"
#include "combat/CombatArenaSpace.h"
#include "combat/CombatLaunchParams.h"
#include "combat/CombatEvents.h"
#include "combat/CombatRunner.h"
#include "combat/CombatUtils.h"
#include "common/StringUtils.h"
#include "core/Download/Download.h"
#include "core/Download/DownloadQueue.h"
#include "core/EngineController.h"
#include "core/ServerClock.h"
#include "support/ConfigSections.h"
#include "support/LocalHttpServer.h"

namespace arenatest {

// The arena's play area without its camera, environment and grid (the records here carry no
// arena content); initialising only marks it.
class BareArenaPlayArea : public Vrn::Combat::ArenaPlayArea {
public:
    using ArenaPlayArea::ArenaPlayArea;
    void initialize() override { m_initialized = true; }
};

// The screens' game with the game's sprite factory, so that combatants get arena sprites; it
// counts the returns to the campus play area and the HUDs asked of it.
struct ArenaGame : screenstest::PlayAreaGame {
    Vrn::SpriteFactory* getSpriteFactory() override { return &sprites; }
    void switchPlayArea(sg::Scene*, std::shared_ptr<Vrn::Player> player) override
    {
        ++playAreaSwitches;
        switchedFor = player.get();
    }
    std::shared_ptr<Vrn::ViewController> createHudController(std::shared_ptr<Vrn::Player>) override
    {
        ++hudsCreated;
        return nullptr;
    }
    Vrn::ZOSpriteFactory sprites;
    int playAreaSwitches = 0;
    int hudsCreated = 0;
    const Vrn::Player* switchedFor = nullptr;
};

// The battle records, loaded through the runner tests' fixture.
struct Records : CombatTest::RunnerFixture {
    void TestBody() override {}
    using RunnerFixture::combatant;
    using RunnerFixture::load;
    using RunnerFixture::TearDown;
    using RunnerFixture::reloadTables;
};

// The battle's layouts come from here; the content address is fixed at the first download.
inline Vrn::TestSupport::LocalHttpServer& assetHost()
{
    static Vrn::TestSupport::LocalHttpServer server;
    static const bool addressed = [] {
        Vrn::Download::setContentUrlSource([] { return server.baseUrl(); });
        return true;
    }();
    (void)addressed;
    return server;
}

inline Vrn::Notif::NC<Vrn::Notif::Generic>& centre() { return Vrn::Notif::NC<Vrn::Notif::Generic>::instance(); }

class ArenaFixture : public screentest::ScreenStage {
protected:
    // The portrait and tooltip layouts under names the bundle lacks, so that they download.
    static constexpr const char* kLayouts[] = {"arena_test_portrait.json", "arena_test_tooltip.json",
                                               "arena_test_tooltip_text.json"};

    void SetUp() override
    {
        ScreenStage::SetUp();
        Vrn::ServerClock::setWallClock([this] { return now; });
        scene->onEnterScene();
        writeLayout("ui_modal_LoadingViewController.json", R"({"view":{"children":[
            {"class":"progress-linear","name":"progressBar","image":"tile.png","width":40,"height":4}]}})");
        camera = Vrn::CombatCamera::create(60.0f, 1.5f, 1.0f, 5000.0f);
        camera->retain();
        Vrn::Combat::setCameraSource([this](int32_t flag) { return flag == 2 && cameraPresent ? camera : nullptr; });
        Vrn::TestSupport::setSection("UIJSONOverride", R"([
            {"eventId": "default", "objectId": "NuCombatPortraits", "filename": "arena_test_portrait.json"},
            {"eventId": "default", "objectId": "NuCombatTooltip", "filename": "arena_test_tooltip.json"},
            {"eventId": "default", "objectId": "NuCombatScrollingText", "filename": "arena_test_tooltip_text.json"}])");
        Vrn::UIJson::OverrideManager::instance().configReady();
        for (const char* layout : kLayouts) {
            Vrn::FileCacheManager::getInstance().removeFile(layout);
            assetHost().set(layout, {200, "{}", "\"" + Vrn::StringUtils::md5Hex(std::string("{}")) + "\"", 0});
        }
        // The combat and tactical cameras' perspectives.
        Vrn::TestSupport::setSection("CameraInfo", R"([{"id": "v2_combatCam", "class": "CutScene", "fov": 30},
            {"id": "v2_tacticalCam", "class": "CutScene", "fov": 45, "nearPlane": 5, "farPlane": 9000}])");
        Vrn::CameraManager::instance().reload();
        records.combatant("hero", 20, 1000, 300);
        records.combatant("goon", 10, 40, 5);
        player = std::make_shared<Vrn::ZOPlayer>();
    }
    // A layout the battle downloads from the loopback host (not yet in the file cache).
    static void serveLayout(const std::string& layout, const std::string& text)
    {
        Vrn::FileCacheManager::getInstance().removeFile(layout);
        assetHost().set(layout, {200, text, "\"" + Vrn::StringUtils::md5Hex(text) + "\"", 0});
    }

    void TearDown() override
    {
        area.reset();
        arena.reset();
        Vrn::Player::setCurrentPlayer(nullptr);
        player.reset();
        Vrn::Combat::setCameraSource(nullptr);
        camera->release();
        records.TearDown();
        Vrn::UIJson::OverrideManager::instance().configReady();
        Vrn::ServerClock::setWallClock({});
        director->getScheduler()->setTimeScale(1.0f);
        manager().reset();
        scene->onExitScene();
        ScreenStage::TearDown();
    }

    // A "nux" arena whose own team is the hero, or a standard one (the given body's fields).
    void loadScripted(const std::string& extra = {})
    {
        records.load(R"("type": "nux", "limits": [1, 1], "team0Formation": [["p1"]], "team1Formation": [["e1"]],
            "npcs": [{"id": "goon", "formation": "e1"}], "scriptedPlayers": [{"id": "hero", "formation": "p1"}],
            "scriptedSeed": 7, "startAction": ["go", ["a", "b"]])" + extra);
        placeFormations();
    }
    void loadStandard(const std::string& type = "standard")
    {
        records.load(R"("type": ")" + type + R"(", "limits": [1, 1], "team0Formation": [["p1"]],
            "team1Formation": [["e1"]], "npcs": [{"id": "goon", "formation": "e1"}])");
        placeFormations();
    }
    // Every position of the records with its locator.
    static void placeFormations()
    {
        Vrn::TestSupport::setSection("CombatFormation", R"({"p1": {"id": "p1", "activeLoc": "loc_p1"},
            "e1": {"id": "e1", "activeLoc": "loc_e1"}})");
        Vrn::Combat::FormationInfoFactory::instance().reload();
    }

    // The arena of the player with its play area as the game's.
    Vrn::Combat::ArenaSpace& makeArena()
    {
        arena = std::make_shared<Vrn::Combat::ArenaSpace>(*player);
        area = std::make_unique<BareArenaPlayArea>(arena.get());
        game.area = area.get();
        return *arena;
    }
    void startScripted()
    {
        makeArena().initCombat("arena", {}, 99, true, boosts);
        ASSERT_TRUE(downloadUntil([&] { return !arena->isLoading(); }));
    }

    // The local player's launch of the loaded arena, as the game launches it, shown by the play
    // area made for it (a bare one by default); once loaded the runner no longer hears the
    // arena's answers and the arena's opening animation has ended. Null when the launch failed.
    using AreaMaker = std::function<std::unique_ptr<Vrn::Combat::ArenaPlayArea>(Vrn::Combat::ArenaSpace*)>;
    Vrn::Combat::ArenaSpace* launchAsPlayer(const AreaMaker& makeArea = {})
    {
        Vrn::Player::setCurrentPlayer(player);
        player->setCombatLaunchParams(std::make_unique<Vrn::CombatLaunchParams>("arena"));
        player->passTime(0.016);
        if (!player->hasArenaSpace()) return nullptr;
        Vrn::Combat::ArenaSpace& launched = player->arenaSpace();
        area = makeArea ? makeArea(&launched) : std::make_unique<BareArenaPlayArea>(&launched);
        game.area = area.get();
        if (!downloadUntil([&] { return !launched.isLoading(); })) return nullptr;
        centre().unsubscribe(launched.runner());
        launched.passTime(0.0);
        return &launched;
    }

    // The runner no longer hears the arena's answers; the arena's opening animation has ended.
    void silenceRunner()
    {
        centre().unsubscribe(arena->runner());
        arena->passTime(0.0);
    }

    // Steps the download queue until the condition holds (about four seconds at most).
    bool downloadUntil(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 2000 && !condition(); ++i) {
            Vrn::Download::detail::getQueue().step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }

    int64_t now = 1000000;
    Records records;
    // The stand-in game; a test of the game object's own part drops it before SetUp.
    std::optional<ArenaGame> standInGame{std::in_place};
    ArenaGame& game = *standInGame;
    sg::Camera* camera = nullptr;
    bool cameraPresent = true;
    Vrn::Combat::StatBoostGroup boosts;
    std::shared_ptr<Vrn::ZOPlayer> player;
    std::shared_ptr<Vrn::Combat::ArenaSpace> arena;
    std::unique_ptr<Vrn::Combat::ArenaPlayArea> area;
};

}  // namespace arenatest
