#include <gtest/gtest.h>

#include "RunnerFixture.h"

using namespace Vrn::Combat;
using CombatTest::failure;

namespace {

class RunnerTurnOrderTest : public CombatTest::RunnerFixture {
protected:
    // The combatant ids of a round, one letter each (their first).
    static std::string letters(const Runner::Round& round)
    {
        std::string text;
        for (const Turn& turn : round) text += turn.combatant->getId()[0];
        return text;
    }
    static std::vector<std::string> rounds(const Runner& runner)
    {
        std::vector<std::string> all;
        for (const auto& round : runner.queuedRounds()) all.push_back(letters(round));
        return all;
    }

    CombatTest::PartyHero m_ace{"ace"};
};

TEST_F(RunnerTurnOrderTest, EntriesFollowSpeedOverTheirGreatestCommonDivisor)
{
    combatant("ace", 4, 100, 10);
    combatant("bob", 6, 100, 10);
    combatant("cat", 6, 100, 10);
    load(R"("team0Formation": [["p1"]], "team1Formation": [["e1", "e2"]],
            "npcs": [{"id": "bob", "formation": "e1"}, {"id": "cat", "formation": "e2"}])");
    const auto battle = runner({{&m_ace, "p1"}});
    std::string entries;
    for (const Ant* entry : battle->turnOrderIntervals()) entries += entry->getId()[0];
    EXPECT_EQ(entries, "aabbbccc");
    ASSERT_EQ(battle->queuedRounds().size(), 5u);
    int64_t expectedUid = 0;
    for (const auto& round : battle->queuedRounds()) {
        std::string sorted = letters(round);
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, "aabbbccc");
        for (const Turn& turn : round) EXPECT_EQ(turn.uid, expectedUid++);
    }
    EXPECT_EQ(battle->queuedRounds().front().front().combatant->getId(), "ace");
    EXPECT_FALSE(battle->populateTurnOrder(false));
}

TEST_F(RunnerTurnOrderTest, EnemyRunsLongerThanTwoAreRedrawnUnlessTheyEndTheRound)
{
    combatant("ace", 1, 100, 10);
    combatant("bob", 3, 100, 10);
    load(R"("team0Formation": [["p1"]], "team1Formation": [["e1"]], "npcs": [{"id": "bob", "formation": "e1"}])");
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        const auto battle = runner({{&m_ace, "p1"}}, seed);
        const std::vector<std::string> all = rounds(*battle);
        EXPECT_EQ(all.front(), "abbb") << seed;
        for (const std::string& round : all) EXPECT_NE(round, "bbba") << seed;
        EXPECT_FALSE(battle->relaxedTurnOrder());
    }
}

TEST_F(RunnerTurnOrderTest, TheSameSeedGivesTheSameOrder)
{
    combatant("ace", 2, 100, 10);
    combatant("bob", 3, 100, 10);
    combatant("cat", 5, 100, 10);
    load(R"("team0Formation": [["p1"]], "team1Formation": [["e1", "e2"]],
            "npcs": [{"id": "bob", "formation": "e1"}, {"id": "cat", "formation": "e2"}])");
    EXPECT_EQ(rounds(*runner({{&m_ace, "p1"}}, 42)), rounds(*runner({{&m_ace, "p1"}}, 42)));
}

TEST_F(RunnerTurnOrderTest, ARebuildNeedsALivingFriend)
{
    combatant("ace", 1, 100, 10);
    combatant("bob", 1, 100, 10);
    load(R"("team0Formation": [["p1"]], "team1Formation": [["e1"]], "npcs": [{"id": "bob", "formation": "e1"}])");
    Runner battle(arena(), 1);
    battle.setSimulated(true);
    battle.startingHealthDeficits()["ace"] = 100;
    EXPECT_EQ(failure([&] { battle.setUpTeams({{&m_ace, position("p1")}}, m_boosts); }), "No friendly combatant found.");
}

TEST_F(RunnerTurnOrderTest, TakingTurnsPrefersPriorityTurnsAndDropsEmptiedRounds)
{
    combatant("ace", 1, 100, 10);
    combatant("bob", 1, 100, 10);
    load(R"("team0Formation": [["p1"]], "team1Formation": [["e1"]], "npcs": [{"id": "bob", "formation": "e1"}])");
    const auto battle = runner({{&m_ace, "p1"}});
    EXPECT_EQ(failure([&] { battle->beginNextTurn(); }),
              "Expected state = State::AttackPhaseBegan. Received = State::Loading");

    // A defeat empties the enemy's turns at once; the emptied rounds stay queued.
    battle->removeTurnsOf(1);
    EXPECT_EQ(rounds(*battle), (std::vector<std::string>{"a", "a", "a", "a", "a"}));
    battle->removeTurnsOf(0);
    EXPECT_EQ(battle->queuedRounds().size(), 5u);

    // Scripted holds: a simulation ignores them, a live battle checks them.
    battle->setNextAttackState(NextAttackState::QueueTurnEnded);
    EXPECT_EQ(battle->nextAttackState(), NextAttackState::Auto);
    const auto live = runner({{&m_ace, "p1"}}, 1, false);
    EXPECT_EQ(failure([&] { live->setNextAttackState(NextAttackState::HoldTurnBegan); }),
              "Invalid next attack state transition: NextAttackState::Auto .. NextAttackState::HoldTurnBegan");
    live->setNextAttackState(NextAttackState::QueueTurnBegan);
    live->setNextAttackState(NextAttackState::HoldTurnBegan);
    live->setNextAttackState(NextAttackState::QueueTurnBegan);
    EXPECT_EQ(live->nextAttackState(), NextAttackState::HoldTurnBegan);
}

}  // namespace
