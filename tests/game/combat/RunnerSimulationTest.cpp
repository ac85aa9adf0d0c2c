#include <gtest/gtest.h>

#include <cstdlib>

#include "RunnerFixture.h"
#include "combat/CombatEvents.h"
#include "combat/CombatGlobals.h"
#include "combat/CombatRunnerSimulation.h"
#include "support/FileText.h"

using namespace Vrn::Combat;
using CombatTest::failure;
using CombatTest::section;

namespace {

class RunnerSimulationTest : public CombatTest::RunnerFixture {
protected:
    void SetUp() override
    {
        combatant("ace", 2, 1000, 60);
        combatant("goon", 3, 400, 50);
        load(R"("maxTurns": 30, "team0Formation": [["p1"]], "team1Formation": [["e1"]],
                "npcs": [{"id": "goon", "formation": "e1"}])");
        section("CombatGlobals", R"({"healthReduction": 0.25, "winChanceThreshold": [0.2, 0.5, 0.8]})");
        Globals::instance().load();
        Runner::Simulation::setRosterLookup(
            [this](const std::string& id) { return id == "ace" ? &m_ace : nullptr; });
    }
    void TearDown() override
    {
        Runner::Simulation::setRosterLookup(nullptr);
        section("CombatGlobals", R"({"winChanceThreshold": [0.2, 0.5, 0.8]})");
        Globals::instance().load();
        RunnerFixture::TearDown();
    }

    Runner::Simulation::Params params(int64_t runs, uint64_t seed) const
    {
        return Runner::Simulation::makeParams("arena", runs, {{"ace", "p1"}}, seed, {}, {});
    }

    CombatTest::PartyHero m_ace{"ace"};
};

TEST_F(RunnerSimulationTest, ParamsReduceOnlyThePartysHealth)
{
    const Runner::Simulation::Params made = params(0, 9);
    EXPECT_EQ(made.runs, 1);
    EXPECT_EQ(params(5, 9).runs, 5);
    ASSERT_EQ(made.party.size(), 1u);
    EXPECT_EQ(made.party[0].first, &m_ace);
    EXPECT_EQ(made.party[0].second, position("p1"));
    EXPECT_EQ(made.precomputedStats.at(CombatantKey{"ace", 1, 1, 1}).m_health, 750);
    EXPECT_EQ(made.precomputedStats.at(CombatantKey{"goon", 1, 1, 1}).m_health, 400);
}

TEST_F(RunnerSimulationTest, TheSameSeedGivesTheSameOutcomeAndNoRunnerStaysBehind)
{
    const Runner::Simulation::Params made = params(1, 21);
    const Outcome first = Runner::Simulation::getOutcome(made);
    EXPECT_NE(first, Outcome::None);
    EXPECT_EQ(Runner::Simulation::getOutcome(made), first);
    EXPECT_EQ(Runner::Simulation::current(), nullptr);
}

TEST_F(RunnerSimulationTest, ANestedRunFailsAndLeavesNoSimulatedRunner)
{
    struct Nester : Vrn::Lifetime {
        const Runner::Simulation::Params* params = nullptr;
        Runner* seen = nullptr;
    } nester;
    const Runner::Simulation::Params made = params(1, 3);
    nester.params = &made;
    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Event::TacticalView>(
        Vrn::LifetimeCallback<void(const Event::TacticalView&)>(
            [](Nester& self, const Event::TacticalView&) {
                self.seen = Runner::Simulation::current();
                Runner::Simulation::getOutcome(*self.params);
            },
            nester));
    EXPECT_EQ(failure([&] { Runner::Simulation::getOutcome(made); }),
              "Should not have more than 1 simulated instance at any given time.");
    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().unsubscribe(&nester);
    EXPECT_NE(nester.seen, nullptr);
    EXPECT_EQ(Runner::Simulation::current(), nullptr);
}

}  // namespace

namespace {

// The shipped arena with the shipped hero: simulated to its end, and the same twice.
TEST(RunnerShippedContentTest, TheShippedArenaPlaysToAnEndAndReplays)
{
    const char* root = std::getenv("KESTRIN_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    auto& set = Vrn::ConfigurationSet::getInstance();
    set.clear();
    for (const char* table : {"CombatSkin", "CombatStats", "CombatStatCurve", "CombatStatusEffect", "CombatAction",
                              "CombatProc", "CombatFormation", "CombatArena", "CombatNpc", "CombatGlobals",
                              "CombatEffectiveness", "CombatStatBoostGroupCollection"})
        set.addJson(Vrn::JsonMap(Vrn::TestSupport::readFileText(std::string(root) + "/resources/config/" + table + ".json")));
    loadConfigs();
    const CombatTest::PartyHero hero("hero", "hero_strike", "hero_rally");
    Runner::Simulation::setRosterLookup([&hero](const std::string& id) { return id == "hero" ? &hero : nullptr; });
    std::vector<Outcome> outcomes;
    for (uint64_t seed : {1u, 1u, 2u, 3u}) {
        const auto made = Runner::Simulation::makeParams("arena_quad", 1, {{"hero", "player_front"}}, seed, {}, {});
        outcomes.push_back(Runner::Simulation::getOutcome(made));
        EXPECT_NE(outcomes.back(), Outcome::None);
    }
    EXPECT_EQ(outcomes[0], outcomes[1]);
    Runner::Simulation::setRosterLookup(nullptr);
    section("CombatGlobals", R"({"winChanceThreshold": [0.2, 0.5, 0.8]})");
    Globals::instance().load();
    set.clear();
}

}  // namespace
