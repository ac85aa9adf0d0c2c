#pragma once
// The goal tests' configuration: sections set in the configuration set, the six currency types,
// a few English texts, and the game's goal factory installed in the engine's goal manager. The
// player stage adds the model tests' environment and a local game player with one campus whose
// goals the game's goal progress manager keeps.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CharacterEarlyUnlockInfoFactory.h"
#include "CharacterInfoFactory.h"
#include "CharacterLevelSets.h"
#include "CharacterSkinFactory.h"
#include "GameLogicParameters.h"
#include "ObjectiveExtension.h"
#include "Player.pb.h"
#include "RewardInfoFactory.h"
#include "Torvik.pb.h"
#include "ZOGoalProgressManager.h"
#include "ZOPlayer.h"
#include "common/JsonCache.h"
#include "common/Localization/LocalDataManager.h"
#include "deco/DecoGameInterface.h"
#include "model/ModelFixtures.h"
#include "model/PlayerLevelManager.h"
#include "PriceFactory.h"
#include "ZOGoal.h"
#include "ZOGoalFactory.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"
#include "model/GoalManager.h"
#include "model/Wallet.h"
#include "support/FailureText.h"
#include "support/LocalTexts.h"

namespace GoalsTest {

class GoalsFixture : public ::testing::Test {
protected:
    // Before any environment of a subclass saves the text hooks.
    GoalsFixture() { englishTexts(); }

    // A game player at level 1 with one campus, read from the document (a new one when empty).
    static std::shared_ptr<Vrn::ZOPlayer> newPlayer(KestrinMessages::Player document = {})
    {
        document.set_level(1);
        auto* game = document.MutableExtension(KestrinMessages::zo_player);
        if (game->campuses_size() == 0) game->add_campuses()->set_map_id("default");
        auto made = std::make_shared<Vrn::ZOPlayer>();
        made->loadValues(document);
        return made;
    }

    void SetUp() override
    {
        Vrn::Wallet::getCurrencyTypes().setTypes(
            {{"regular", 0}, {"premium", 1}, {"bronze", 2}, {"silver", 3}, {"gold", 4}, {"event", 5}});
        set.clear();
        englishTexts();
        Vrn::GoalManager::getInstance().setGoalFactory(&factory);
    }

    void TearDown() override
    {
        Vrn::GoalManager::getInstance().setGoalFactory(nullptr);
        set.clear();
    }

    // The texts stay for the whole run: without them the engine's table is a missing file.
    static void englishTexts()
    {
        static const Vrn::TestSupport::LocalTexts* texts = new Vrn::TestSupport::LocalTexts(R"({
        "GAME_FF_BRIBE_SKIP": {"en_US": "Win %1% over now for %2%?"},
        "GAME_FF_BRIBE_SKIP_PLURAL": {"en_US": "Win %1% over now for %2% gems?"},
        "GAME_FF_BRIBE_BUY_MATERIAL": {"en_US": "Buy %1% now?"},
        "GAME_FF_BRIBE_BUY_MATERIAL_PLURAL": {"en_US": "Buy %1% now for %2% gems?"},
        "DESC_TOKEN": {"en_US": "Bring the goods"}
    })");
        (void)texts;
        // A model environment of an earlier test left its own table loaded.
        Vrn::JsonCache::registry().clear();
        Vrn::LocalDataManager::getInstance().reload();
    }

    // Sets a section from JSON text, an object or an array.
    void section(const std::string& name, const std::string& json)
    {
        const Vrn::JsonMap object(json);
        if (!object.isEmpty()) set.setSection(name, object.node());
        else set.setSection(name, Vrn::JsonArray(json).node());
    }

    // Objectives and goals read as the configuration load reads them.
    void loadGoals(const std::string& objectives, const std::string& goals)
    {
        section("Objectives", objectives);
        section("Goals", goals);
        Vrn::ObjectiveExtensionManager::instance().reload();
        Vrn::GoalManager::getInstance().configReady();
    }

    Vrn::ZOGoal* goal(const std::string& id) { return dynamic_cast<Vrn::ZOGoal*>(factory.getGoal(id)); }

    Vrn::ConfigurationSet& set = Vrn::ConfigurationSet::getInstance();
    Vrn::ZOGoalFactory factory;
};

// The play-space game of the tests: no play area, no tooltips.
struct GoalsTestGame : ModelTest::BasicTestGame<Vrn::DecoGameInterface> {
    Vrn::TooltipFactory* getTooltipFactory() override { return nullptr; }
    Vrn::DecoPlayArea* createPlayArea(std::shared_ptr<Vrn::Player>) override { return nullptr; }
    bool hasPlayArea() override { return false; }
};

class PlayerGoalsFixture : public GoalsFixture {
protected:
    void SetUp() override
    {
        GoalsFixture::SetUp();
        env.game.makeGoals = [](Vrn::Player* owner) { return new Vrn::ZOGoalProgressManager(owner); };
        Vrn::GameLogicParameters::resetForTesting();
        Vrn::PlayerLevelManager::getInstance().buildLevels(Vrn::JsonArray(R"([{"level": 1, "xp": 0}, {"level": 2, "xp": 1000}])"),
                                                          Vrn::JsonArray("[]"));
        player = newPlayer();
        Vrn::Player::setCurrentPlayer(player);
    }

    void TearDown() override
    {
        Vrn::Player::setCurrentPlayer(nullptr);
        player.reset();
        GoalsFixture::TearDown();
        Vrn::CharacterInfoFactory::instance().reload();
        Vrn::RewardInfoFactory::instance().reload();
    }

    // Heroes of the records, each wearing skin "s"; none is on a campus yet.
    void heroes(const std::string& records)
    {
        section("CharacterSkin", R"({"s": {"skinId": "s", "modelId": "m"}})");
        section("CharacterEarlyUnlock", "[]");
        section("Character", records);
        section("CharacterLevel", "[]");
        Vrn::CharacterSkinFactory::instance().reload();
        Vrn::CharacterEarlyUnlockInfoFactory::instance().reload();
        Vrn::CharacterInfoFactory::instance().reload();
        Vrn::CharacterLevelSets::instance().load();
    }

    Vrn::ZOGoalProgressManager& goals() const
    {
        return static_cast<Vrn::ZOGoalProgressManager&>(*player->getGoalProgressManager());
    }
    int64_t regular() const { return player->getWallet().getAmount("regular"); }

    ModelTest::BasicEnvironment<GoalsTestGame> env;
    std::shared_ptr<Vrn::ZOPlayer> player;
};

}  // namespace GoalsTest
