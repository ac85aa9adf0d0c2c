#include <gtest/gtest.h>

#include "RunnerFixture.h"
#include "combat/CombatGlobals.h"

using namespace Vrn::Combat;
using CombatTest::failure;

namespace {

class RunnerSetUpTest : public CombatTest::RunnerFixture {
protected:
    void SetUp() override
    {
        combatant("hero", 2, 100, 10);
        combatant("scout", 2, 100, 10);
        combatant("goon", 2, 50, 10);
        combatant("brute", 2, 80, 10);
    }

    static std::vector<std::vector<int64_t>> blocks(const Runner& runner, Team team)
    {
        std::vector<std::vector<int64_t>> uids;
        for (const auto& block : runner.formationBlockOrdering(team)) {
            auto& row = uids.emplace_back();
            for (const Slot* slot : block) row.push_back(slot->uid);
        }
        return uids;
    }

    CombatTest::PartyHero m_hero{"hero"};
    CombatTest::PartyHero m_scout{"scout"};
};

TEST_F(RunnerSetUpTest, SlotsNumberEveryPositionAcrossBothTeamsSkippingGaps)
{
    load(R"("team0Formation": [["p1", {}, "p2"], [{}, {}], ["p3"]], "team1Formation": [["e1", "e2"]],
            "npcs": [{"id": "goon", "formation": "e2"}])");
    const auto battle = runner({{&m_hero, "p1"}, {&m_scout, "p3"}, {&m_scout, "e1"}});
    const auto& slots = battle->slots();
    ASSERT_EQ(slots.size(), 5u);
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"p1", "hero"}, {"p2", ""}, {"p3", "scout"}, {"e1", ""}, {"e2", "goon"}};
    for (int64_t uid = 0; uid < 5; ++uid) {
        const Slot& slot = slots.at(uid);
        EXPECT_EQ(slot.uid, uid);
        EXPECT_EQ(slot.position->m_id, expected[uid].first);
        EXPECT_EQ(slot.combatant ? slot.combatant->getId() : "", expected[uid].second) << uid;
        if (slot.combatant) {
            EXPECT_EQ(slot.combatant->getUid(), uid);
        }
    }
    EXPECT_EQ(slots.at(4).combatant->getTeam(), Team::Team1);
    EXPECT_EQ(blocks(*battle, Team::Team0), (std::vector<std::vector<int64_t>>{{0, 1}, {2}}));
    EXPECT_EQ(blocks(*battle, Team::Team1), (std::vector<std::vector<int64_t>>{{3, 4}}));
    EXPECT_EQ(battle->state(), State::Loading);
    EXPECT_EQ(battle->activeLocationOf(0), "loc_p1");
    EXPECT_EQ(battle->introLocationOf(battle->combatantAt(0)), "loc_p1");
    EXPECT_EQ(failure([&] { battle->activeLocationOf(1); }), "Combatant is not occupying uid = 1");
    EXPECT_EQ(failure([&] { battle->combatantsAt({0, 7}); }), "Combatant with uid = 7 not found.");
    EXPECT_EQ(failure([&] { battle->setUpTeams({}, m_boosts); }),
              "Failed to create formation block ordering for team = Team::Team0");
}

TEST_F(RunnerSetUpTest, FormationsWithoutPositionsFail)
{
    loadDuel();
    // An arena record cannot leave a team without positions; a hand-made one can.
    ArenaInfo gaps = *arena();
    gaps.m_teamConfigurations[Team::Team1] = TeamConfiguration();
    Runner battle(&gaps, 1);
    battle.setSimulated(true);
    EXPECT_EQ(failure([&] { battle.setUpTeams({{&m_hero, position("p1")}}, m_boosts); }),
              "Missing formation block ordering for team = Team::Team1");
}

TEST_F(RunnerSetUpTest, StartingDeficitsLowerHealthWithoutCountingAsDamage)
{
    load(R"("team0Formation": [["p1"]], "team1Formation": [["e1", "e2"]],
            "npcs": [{"id": "goon", "formation": "e1"}, {"id": "brute", "formation": "e2", "level": 3}])");
    Runner battle(arena(), 1);
    battle.setSimulated(true);
    battle.startingHealthDeficits() = {{"hero", 30}, {"goon", 500}, {"brute", -5}};
    battle.setUpTeams({{&m_hero, position("p1")}}, m_boosts);
    EXPECT_EQ(battle.combatantAt(0).getHealth(), 70);
    EXPECT_EQ(battle.combatantAt(1).getHealth(), 0);
    EXPECT_EQ(battle.combatantAt(1).getDamageTaken(), 0);
    EXPECT_EQ(battle.combatantAt(2).getHealth(), 80);
    EXPECT_EQ(battle.combatantAt(2).getLevel(), 3);
    // The defeated goon takes no turn.
    for (const auto& round : battle.queuedRounds())
        for (const Turn& turn : round) EXPECT_NE(turn.combatant->getUid(), 1);
}

TEST_F(RunnerSetUpTest, ASimulationUsesPrecomputedStatsAndALiveBattleNever)
{
    loadDuel();
    Stats strong(StatsFactory::instance().getConfig("hero"), 1, 1, 1, m_hero.getAbilities());
    strong.m_health = 999;
    for (bool simulated : {true, false}) {
        Runner battle(arena(), 1);
        battle.setSimulated(simulated);
        battle.precomputedStats().emplace(CombatantKey{"hero", 1, 1, 1}, strong);
        battle.setUpTeams({{&m_hero, position("p1")}}, m_boosts);
        EXPECT_EQ(battle.combatantAt(0).getHealth(), simulated ? 999 : 100);
    }
}

TEST_F(RunnerSetUpTest, ScriptedTeamsComeFromTheArena)
{
    load(R"("type": "nux", "scriptedSeed": 7, "team0Formation": [["p1", "p2"]], "team1Formation": [["e1"]],
            "scriptedPlayers": [{"id": "brute", "formation": "p2"}], "npcs": [{"id": "goon", "formation": "e1"}])");
    Runner battle(arena(), 7);
    battle.setSimulated(true);
    battle.setUpScriptedTeams();
    EXPECT_EQ(battle.findCombatant(0), nullptr);
    EXPECT_EQ(battle.combatantAt(1).getId(), "brute");
    EXPECT_EQ(battle.combatantAt(1).getTeam(), Team::Team0);
    EXPECT_EQ(battle.combatantAt(2).getId(), "goon");
    EXPECT_EQ(failure([&] { battle.combatantAt(0); }), "No combatant is occupying uid = 0");
}

TEST_F(RunnerSetUpTest, ALiveBattleTakesTheRememberedSettings)
{
    loadDuel();
    struct Clock : PlaybackClock {
        std::vector<float> scales;
        bool paused = false;
        void setTimeScale(float scale) override { scales.push_back(scale); }
        void pause() override { paused = true; }
        void resume() override { paused = false; }
    } clock;
    Runner::setPlaybackClock(&clock);
    Globals::instance().setPlaybackSpeed(0);
    const auto live = runner({{&m_hero, "p1"}}, 1, false);
    EXPECT_EQ(live->playbackSpeed(), 0);
    EXPECT_TRUE(clock.paused);
    const auto simulated = runner({{&m_hero, "p1"}}, 1, true);
    EXPECT_EQ(simulated->playbackSpeed(), 100);
    EXPECT_EQ(clock.scales, std::vector<float>{0.0f});
    Globals::instance().setPlaybackSpeed(100);
    Runner::setPlaybackClock(nullptr);
}

}  // namespace
