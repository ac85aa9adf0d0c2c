#pragma once
// The goal progress tests' stage: the goals' configuration of GoalsFixture over a local game
// player at level 1 with one campus, whose goal manager dispatches events or holds them back,
// the analytics events of the run and a log of notes.

#include <memory>
#include <string>

#include "GoalsFixture.h"
#include "GameLogicParameters.h"
#include "ZOGoalProgress.h"
#include "ZOPlayer.h"
#include "common/JsonCache.h"
#include "common/Localization/LocalDataManager.h"
#include "model/GoalProgressManager.h"
#include "model/ModelFixtures.h"
#include "model/PlayerLevelManager.h"

namespace GoalsTest {

// Records the events; holds them back (answers false) while holding.
class HoldingGoals : public Vrn::GoalProgressManager {
public:
    explicit HoldingGoals(Vrn::Player* player) : GoalProgressManager(player) {}
    bool onObjectiveEvent(const std::string& name, const std::string& parameter, int64_t amount,
                          int64_t amount2) override
    {
        events.push_back(name + ":" + parameter);
        if (holding) return false;
        return GoalProgressManager::onObjectiveEvent(name, parameter, amount, amount2);
    }

    bool holding = false;
    std::vector<std::string> events;
};

class ProgressFixture : public GoalsFixture {
protected:
    void SetUp() override
    {
        GoalsFixture::SetUp();
        Vrn::GameLogicParameters::resetForTesting();
        Vrn::PlayerLevelManager::getInstance().buildLevels(Vrn::JsonArray(R"([{"level": 1, "xp": 0}, {"level": 2, "xp": 100}])"),
                                                           Vrn::JsonArray("[]"));
        env.game.makeGoals = [](Vrn::Player* owner) { return new HoldingGoals(owner); };
    }

    void TearDown() override
    {
        Vrn::Player::setCurrentPlayer(nullptr);
        player.reset();
        Vrn::GameLogicParameters::resetForTesting();
        GoalsFixture::TearDown();
    }

    // The local player, with one campus.
    void makePlayer()
    {
        player = newPlayer();
        Vrn::Player::setCurrentPlayer(player);
    }

    HoldingGoals& manager() { return static_cast<HoldingGoals&>(*player->getGoalProgressManager()); }

    // A started progress record of the goal, as the factory makes it for the goal's kind.
    template <class Record = Vrn::ZOGoalProgress>
    std::shared_ptr<Record> started(const std::string& goalId)
    {
        auto record = std::dynamic_pointer_cast<Record>(factory.createGoalProgress(goal(goalId)));
        if (record) record->start();
        return record;
    }

    void earn(const std::string& currency, int64_t amount)
    {
        Vrn::WalletPrice price;
        price.setAmount(currency, amount);
        player->getWallet().earn(price);
    }

    // The environment reads texts of its own: the fixture's are in place before it and come back
    // once it is gone.
    struct TextsBack {
        TextsBack() { ProgressFixture::englishTexts(); }
        ~TextsBack()
        {
            Vrn::JsonCache::registry().clear();
            Vrn::LocalDataManager::getInstance().reload();
        }
    } textsBack;
    ModelTest::BasicEnvironment<ModelTest::TestGame> env;
    std::shared_ptr<Vrn::ZOPlayer> player;
    ModelTest::NoteLog notes;
};

}  // namespace GoalsTest
