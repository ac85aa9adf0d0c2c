#include <string>
#include <vector>

#include "Campus.h"
#include "ProgressFixture.h"
#include "UpdateProgressHelper.h"

using namespace Vrn;

namespace {

class ObjectiveDoorTest : public GoalsTest::ProgressFixture {
protected:
    int64_t spawnerTold() { return player->currentCampus().squatterSpawner().objectiveEventsTold(); }
};

TEST_F(ObjectiveDoorTest, WithoutALocalPlayerNothingHappens)
{
    EXPECT_NO_THROW(updateObjectiveProgress("collectRent", "rent", 1, 0));
}

TEST_F(ObjectiveDoorTest, APlayerWithoutAManagerIsAProgrammingError)
{
    env.game.makeGoals = [](Player*) { return nullptr; };
    makePlayer();
    ASSERT_EQ(player->getGoalProgressManager(), nullptr);
    EXPECT_EQ(TestSupport::failure([] { updateObjectiveProgress("collectRent", "", 1, 0); }),
              "Missing goal progress manager.");
}

TEST_F(ObjectiveDoorTest, TheSpawnerHearsOnlyWhatTheManagerDispatched)
{
    makePlayer();
    updateObjectiveProgress("nothingMatches", "x", 1, 0);
    EXPECT_EQ(manager().events, std::vector<std::string>{"nothingMatches:x"});
    EXPECT_EQ(spawnerTold(), 1) << "dispatched, though no goal counted it";

    manager().holding = true;
    updateObjectiveProgress("collectRent", "rent", 1, 0);
    EXPECT_EQ(manager().events.back(), "collectRent:rent");
    EXPECT_EQ(spawnerTold(), 1) << "held back: the spawner waits for the flush";
}

TEST_F(ObjectiveDoorTest, TheTutorialDoorSkipsTheGoals)
{
    makePlayer();
    updateTutorialProgress("goalStarted", "kai");
    EXPECT_TRUE(manager().events.empty());
    EXPECT_EQ(spawnerTold(), 0);
}

}  // namespace
