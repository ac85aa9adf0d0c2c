#pragma once
// The stage of the action family tests: a play-space test game (no play area; it takes every
// action it is asked, recording it), a local player at level 1 with one campus of 16 x 16 tiles,
// hero and skin records, placeables the test places, a scene as the view-controller manager's
// layer, user defaults kept in memory, the player's objective events and the notes the test
// follows.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Campus.h"
#include "CharacterInfoFactory.h"
#include "CharacterSkinFactory.h"
#include "CrafterExt.h"
#include "PlaceableInfoFactory.h"
#include "Player.pb.h"
#include "Torvik.pb.h"
#include "ZOActions.h"
#include "ZOPlaceable.h"
#include "ZOPlaceableManager.h"
#include "ZOPlayer.h"
#include "2d/Scene.h"
#include "common/Hooks.h"
#include "common/Lifetime.h"
#include "common/Notif/NC.h"
#include "core/ConfigurationSet.h"
#include "deco/DecoGameInterface.h"
#include "deco/FloorPlan.h"
#include "model/ModelFixtures.h"
#include "model/PlayerLevelManager.h"
#include "support/ConfigSections.h"
#include "support/FailureText.h"
#include "support/LogCapture.h"
#include "view/ViewControllerManager.h"

namespace ScriptTest {

struct StageGame : ModelTest::BasicTestGame<Vrn::DecoGameInterface> {
    Vrn::TooltipFactory* getTooltipFactory() override { return nullptr; }
    Vrn::DecoPlayArea* createPlayArea(std::shared_ptr<Vrn::Player>) override { return nullptr; }
};

// Notes as "name:fields", in order of arrival.
struct Notes : Vrn::Lifetime {
    ~Notes() { Vrn::Notif::NC<Vrn::Notif::Generic>::instance().unsubscribe(this); }
    template <class Note>
    void follow(std::function<std::string(const Note&)> describe)
    {
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Note>(Vrn::LifetimeCallback<void(const Note&)>(
            [describe](Notes& self, const Note& note) { self.seen.push_back(describe(note)); }, *this));
    }
    std::vector<std::string> take() { return std::exchange(seen, {}); }
    std::vector<std::string> seen;
};

class ActionStage : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hooks = Vrn::Hooks::registry();
        defaults().clear();
        Vrn::Hooks::registry().getUserDefaultString = [](const std::string& key, const std::string& fallback) {
            const auto it = defaults().find(key);
            return it == defaults().end() ? fallback : it->second;
        };
        Vrn::Hooks::registry().setUserDefaultString = [](const std::string& key, const std::string& value) {
            defaults()[key] = value;
        };
        env.game.makeGoals = [](Vrn::Player* player) { return new ModelTest::RecordingGoals(player); };

        section("CharacterSkin", R"({
            "heroSkin": {"skinId": "heroSkin", "characterId": "hero", "modelId": "m", "idleAnimId": "idle",
                         "walkAnimId": "walk", "runAnimId": "sprint"},
            "heroGold": {"skinId": "heroGold", "characterId": "hero", "modelId": "m"},
            "mateSkin": {"skinId": "mateSkin", "characterId": "mate", "modelId": "m"},
            "gs": {"skinId": "gs", "modelId": "m"}})");
        Vrn::CharacterSkinFactory::instance().reload();
        section("Character", R"([
            {"characterId": "hero", "class": "Character", "defaultSkinId": "heroSkin"},
            {"characterId": "mate", "class": "Character", "defaultSkinId": "mateSkin"},
            {"characterId": "walker", "class": "ZOActor", "defaultSkinId": "gs"}])");
        Vrn::CharacterInfoFactory::instance().reload();
        Vrn::PlayerLevelManager::getInstance().buildLevels(Vrn::JsonArray(R"([{"level": 1, "xp": 0}, {"level": 2, "xp": 10}])"),
                                                           Vrn::JsonArray("[]"));
        player = std::make_shared<Vrn::ZOPlayer>();
        KestrinMessages::Player document;
        document.set_level(1);
        document.MutableExtension(KestrinMessages::zo_player)->add_campuses()->set_map_id("default");
        Vrn::Player::setCurrentPlayer(player);
        player->loadValues(document);
        campus = player->currentCampusOrNull();
        ASSERT_NE(campus, nullptr);
        campus->getFloorPlan()->addSquares(0, 0, 16, 16, 0);

        scene = sg::Scene::make();
        scene->retain();
        scene->onEnterScene();
        manager().setViewLayer(scene);
    }

    void TearDown() override
    {
        manager().reset();
        scene->onExitScene();
        scene->release();
        Vrn::Player::setCurrentPlayer(nullptr);
        player.reset();
        Vrn::ConfigurationSet::getInstance().clear();
        Vrn::CharacterInfoFactory::instance().reload();
        Vrn::CharacterSkinFactory::instance().reload();
        Vrn::Hooks::registry() = m_hooks;
    }

    static void section(const std::string& name, const std::string& json)
    {
        Vrn::TestSupport::setSection(name, json);
    }
    static Vrn::ViewControllerManager& manager() { return Vrn::ViewControllerManager::getInstance(); }
    static std::map<std::string, std::string>& defaults()
    {
        static std::map<std::string, std::string> values;
        return values;
    }

    // Sets the placeable records and reads the tables as the configuration step does.
    static void placeables(const std::string& json)
    {
        section("Placeable", json);
        section("Buildings", "{}");
        section("TileMapping", R"([{"modelId": "road_tile"}])");
        Vrn::CrafterExtFactory::instance().reload();
        Vrn::ZOPlaceableManager::instance().reload();
        Vrn::PlaceableInfoFactory::instance().reload();
    }
    // A placeable of the id on the campus, each on its own tile of the third row.
    Vrn::ZOPlaceable* place(const std::string& id)
    {
        Vrn::ZOPlaceable* placeable = Vrn::ZOPlaceableManager::instance().newObjectForId(id);
        placeable->setCampus(campus);
        placeable->setPosition(sg::Vec2{float(2 * m_placed), 2.0f});
        ++m_placed;
        campus->addPlaceable(placeable);
        return placeable;
    }

    // Runs the family's action of the name with the argument.
    static void run(const Vrn::ZOActions::Table& family, const std::string& name, const std::string& argument)
    {
        for (const auto& [entry, action] : family)
            if (entry == name) return action(argument);
        ADD_FAILURE() << "no action " << name;
    }
    static std::string failure(const std::function<void()>& f) { return Vrn::TestSupport::failure(f); }
    static std::string packed(const std::vector<std::string>& pieces)
    {
        return Vrn::ZOActions::packArguments(pieces);
    }

    // The objective events reported so far, as "name:parameter", emptied.
    std::vector<std::string> events()
    {
        auto* goals = dynamic_cast<ModelTest::RecordingGoals*>(player->getGoalProgressManager());
        return goals ? std::exchange(goals->events, {}) : std::vector<std::string>{};
    }

    ModelTest::BasicEnvironment<StageGame> env;
    Vrn::TestSupport::LogCapture log;
    std::shared_ptr<Vrn::ZOPlayer> player;
    Vrn::Campus* campus = nullptr;
    sg::Scene* scene = nullptr;
    Notes notes;

private:
    Vrn::Hooks::Registry m_hooks;
    int m_placed = 0;
};

}  // namespace ScriptTest
