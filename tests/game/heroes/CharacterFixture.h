#pragma once
// The stage of the hero tests that need a local player: bribe objectives, the skins and the level set of
// the hero "kai", tracking and objective events recorded.

#include <memory>
#include <string>
#include <vector>

#include "BattlePredicatedRegenFactory.h"
#include "Character.h"
#include "CharacterFactory.h"
#include "CharacterLevelSets.h"
#include "CharacterSkinFactory.h"
#include "GameLogicParameters.h"
#include "HeroesFixture.h"
#include "LootFactory.h"
#include "Player.pb.h"
#include "ZOPlayer.h"
#include "model/GoalManager.h"
#include "model/GoalProgressManager.h"
#include "model/PlayerLevelManager.h"

namespace HeroesTest {

// Heroes with bribe goals over a local player at level 1: objectives "pay" (currency, skip cost 30,
// 4 to do), "build" (skip cost 10, 1 to do) and "free" (no skip cost), the skins and the level set
// of the hero "kai".
class CharacterFixture : public HeroesFixture {
protected:
    void SetUp() override
    {
        env.game.makeGoals = [](Vrn::Player* player) { return new ModelTest::RecordingGoals(player); };
        ModelTest::configureObjectives(R"({
            "pay": {"objective-id": "pay", "message": "earn", "required-count": 4, "skipCost": 30,
                    "bribeType": "currency"},
            "build": {"objective-id": "build", "message": "build", "required-count": 2, "skipCost": 10,
                      "bribeType": "action"},
            "wood": {"objective-id": "wood", "message": "gotWood", "keys": ["plank"], "required-count": 3,
                     "skipCost": 6, "bribeType": "material"},
            "free": {"objective-id": "free", "message": "", "required-count": 1}})");
        Vrn::GoalManager::getInstance().configReady();
        Vrn::Wallet::getCurrencyTypes().setTypes({{"regular", 0}, {"premium", 1}});
        Vrn::GameLogicParameters::resetForTesting();
        Vrn::PlayerLevelManager::getInstance().buildLevels(Vrn::JsonArray(R"([{"level": 1, "xp": 0}])"),
                                                           Vrn::JsonArray("[]"));
        player = std::make_shared<Vrn::ZOPlayer>();
        KestrinMessages::Player saved;
        saved.set_level(1);
        player->Vrn::Player::loadValues(saved);
        Vrn::Player::setCurrentPlayer(player);

        section("CharacterSkin", R"({
            "kaiBase": {"skinId": "kaiBase", "characterId": "kai", "defaultSkinLevel": 1, "idleAnimId": "idle"},
            "kaiGold": {"skinId": "kaiGold", "characterId": "kai", "defaultSkinLevel": 3, "idleAnimId": "goldIdle"},
            "kaiParty": {"skinId": "kaiParty", "characterId": "kai", "idleAnimId": "idle"},
            "otherSkin": {"skinId": "otherSkin", "characterId": "other", "defaultSkinLevel": 0}})");
        Vrn::CharacterSkinFactory::instance().reload();
        section("CharacterLevel", R"([{"levelSetId": "kaiLevels", "level": 1}, {"levelSetId": "kaiLevels", "level": 2},
                                      {"levelSetId": "kaiLevels", "level": 3}])");
        Vrn::CharacterLevelSets::instance().load();
        // Heroes are combatants: their battle refresh asks the global regeneration rules.
        Vrn::BattlePredicatedRegenFactory::instance().reload();
    }
    void TearDown() override
    {
        Vrn::Player::setCurrentPlayer(nullptr);
        player.reset();
        HeroesFixture::TearDown();
        Vrn::CharacterSkinFactory::instance().reload();
        Vrn::CharacterLevelSets::instance().load();
        Vrn::LootFactory::instance().reload();
    }

    // Adds a goal and lets the registry list it.
    Vrn::Goal* goal(const std::string& json)
    {
        Vrn::Goal* made = goals.add(json);
        Vrn::GoalManager::getInstance().configReady();
        return made;
    }
    // A hero of the "Character" records set, made by the factory.
    static std::shared_ptr<Vrn::Character> hero(const std::string& id)
    {
        return std::dynamic_pointer_cast<Vrn::Character>(Vrn::CharacterFactory::instance().newCharacterForId(id));
    }
    Vrn::GoalProgressManager& manager() { return *player->getGoalProgressManager(); }
    ModelTest::RecordingGoals& objectives() { return static_cast<ModelTest::RecordingGoals&>(manager()); }
    std::vector<std::string> eventNames() const
    {
        std::vector<std::string> names;
        for (const auto& event : env.events) names.push_back(event.name);
        return names;
    }

    ModelTest::BasicEnvironment<HeroesTestGame> env;
    ModelTest::JsonGoalFactory goals;
    std::shared_ptr<Vrn::ZOPlayer> player;
    ModelTest::NoteLog notes;
};

}  // namespace HeroesTest
