#pragma once
// The stage of the campus display tests that run the game model: the view tests' headless GL
// stage under the model tests' environment, a play-space game that hands out the campus tooltip
// and sprite factories and says whether a play area exists, a local player, the placeable
// records, a note log, and the stepping of downloads and loads.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "../../view/ViewTestSupport.h"
#include "../playarea/PlayAreaFixture.h"
#include "2d/Scene.h"
#include "GameLogicParameters.h"
#include "Player.pb.h"
#include "PlaceableInfoFactory.h"
#include "ZOPlaceableManager.h"
#include "ZOPlayer.h"
#include "ZOTooltipFactory.h"
#include "common/JsonCache.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"
#include "core/Download/DownloadQueue.h"
#include "core/FileCacheManager.h"
#include "common/Hooks.h"
#include "deco/DecoGameInterface.h"
#include "model/ModelFixtures.h"
#include "model/PlayerLevelManager.h"
#include "support/LogCapture.h"

namespace displaytest {

struct DisplayGame : ModelTest::BasicTestGame<Vrn::DecoGameInterface> {
    Vrn::TooltipFactory* getTooltipFactory() override { return &tooltips; }
    Vrn::SpriteFactory* getSpriteFactory() override
    {
        return sprites ? sprites : Vrn::DecoGameInterface::getSpriteFactory();
    }
    Vrn::DecoPlayArea* createPlayArea(std::shared_ptr<Vrn::Player>) override { return nullptr; }
    bool hasPlayArea() override { return playArea; }
    Vrn::DecoPlayArea* getPlayArea() override { return area; }

    Vrn::ZOTooltipFactory tooltips;
    bool playArea = false;
    Vrn::DecoPlayArea* area = nullptr;  // not owned
    Vrn::SpriteFactory* sprites = nullptr;  // not owned; the engine's when null
};

class GameStage : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        // Layouts come from the file cache; the shipped texts stay empty as the environment set them.
        Vrn::Hooks::registry().readFile = [](std::string& out, std::string_view name) {
            if (name == "EngineLocalData.json" || name == "GameLocalData.json") {
                out = "{}";
                return true;
            }
            return Vrn::FileCacheManager::getInstance().readFile(out, name);
        };
        Vrn::Wallet::getCurrencyTypes().setTypes({{"regular", 0}, {"premium", 1}, {"event", 2}});
        Vrn::GameLogicParameters::resetForTesting();
        Vrn::PlayerLevelManager::getInstance().buildLevels(Vrn::JsonArray(R"([{"level": 1, "xp": 0}])"),
                                                          Vrn::JsonArray("[]"));
        player = std::make_shared<Vrn::ZOPlayer>();
        KestrinMessages::Player saved;
        saved.set_level(1);
        player->Player::loadValues(saved);
        Vrn::Player::setCurrentPlayer(player);
        // A running scene: actions and timers of nodes below it advance with tick().
        scene = sg::Scene::make();
        scene->retain();
        scene->onEnterScene();
    }
    void TearDown() override
    {
        scene->onExitScene();
        scene->release();
        Vrn::Player::setCurrentPlayer(nullptr);
        player.reset();
        Vrn::ConfigurationSet::getInstance().clear();
        ViewTest::TearDown();
    }

    // Sets a JSON section (an object, else an array).
    static void section(const char* name, const std::string& json) { PlayAreaTest::section(name, json); }
    // The "Placeable" records, read by both placeable tables.
    static void placeables(const std::string& json)
    {
        auto& set = Vrn::ConfigurationSet::getInstance();
        set.setSection("Placeable", Vrn::JsonMap(json).node());
        set.setSection("Buildings", Vrn::JsonMap("{}").node());
        set.setSection("TileMapping", Vrn::JsonArray(R"([{"modelId": "road_tile"}])").node());
        Vrn::ZOPlaceableManager::instance().reload();
        Vrn::PlaceableInfoFactory::instance().reload();
    }
    // A placeable of the record id, as the campus makes it.
    template <class T>
    std::unique_ptr<T> make(const std::string& id)
    {
        std::unique_ptr<Vrn::ZOPlaceable> placeable(Vrn::ZOPlaceableManager::instance().newObjectForId(id));
        auto* typed = dynamic_cast<T*>(placeable.get());
        if (!typed) {
            ADD_FAILURE() << id << " is not of the asked class";
            return nullptr;
        }
        placeable.release();
        return std::unique_ptr<T>(typed);
    }
    // Steps downloads, the task pool's completions and the scheduler until the condition holds.
    bool runUntil(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 1500 && !condition(); ++i) {
            Vrn::Download::detail::getQueue().step();
            tick(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }
    // A layout file in the file cache, read afresh.
    static void writeLayout(const std::string& name, const std::string& json)
    {
        viewtest::writeCacheFile(name, json);
        Vrn::JsonCache::registry().clear();
    }

    sg::Scene* scene = nullptr;
    ModelTest::BasicEnvironment<DisplayGame> env;
    Vrn::TestSupport::LogCapture log;
    std::shared_ptr<Vrn::ZOPlayer> player;
    ModelTest::NoteLog notes;
};

}  // namespace displaytest
