#include <gtest/gtest.h>

#include <algorithm>

#include "RunnerFixture.h"
#include "combat/CombatLuaBindings.h"
#include "combat/CombatProc.h"
#include "common/Lua/LuaScriptManager.h"
#include "support/LogCapture.h"

using namespace Vrn::Combat;

namespace {

using Uids = std::vector<long long>;

class RunnerScriptBindingsTest : public CombatTest::RunnerFixture {
protected:
    void SetUp() override
    {
        for (const char* id : {"ace", "scout", "goon", "brute", "imp"}) combatant(id, 1, 100, 10);
        load(R"("team0Formation": [["p1", "p2"]], "team1Formation": [["e1", "e2"], ["e3"]],
                "npcs": [{"id": "goon", "formation": "e1"}, {"id": "brute", "formation": "e2"},
                         {"id": "imp", "formation": "e3"}])");
        m_battle = std::make_unique<Runner>(arena(), 4);
        m_battle->setSimulated(true);
        // Enemies of health 30, 10 and 20 in front order.
        m_battle->startingHealthDeficits() = {{"goon", 70}, {"brute", 90}, {"imp", 80}};
        m_battle->setUpTeams({{&m_ace, position("p1")}, {&m_scout, position("p2")}}, m_boosts);
        Vrn::CombatLuaBindings::registerFunctions();
        Vrn::CombatLuaBindings::setLiveRunnerSource([this] { return m_battle.get(); });
    }
    void TearDown() override
    {
        Vrn::CombatLuaBindings::setLiveRunnerSource(nullptr);
        m_battle.reset();
        RunnerFixture::TearDown();
    }

    static std::optional<Uids> uids(const std::string& expression)
    {
        return Vrn::Lua::detail::callVectorExpression<long long>(expression);
    }
    static std::optional<float> number(const std::string& expression)
    {
        return Vrn::Lua::detail::callExpression<float>(expression);
    }

    CombatTest::PartyHero m_ace{"ace"};
    CombatTest::PartyHero m_scout{"scout"};
    std::unique_ptr<Runner> m_battle;
};

TEST_F(RunnerScriptBindingsTest, SelectorsListTheSidesOfTheActingCombatant)
{
    const std::vector<std::pair<const char*, Uids>> cases = {
        {"combat.self(0)", {0}},
        {"combat.allies(0)", {0, 1}},
        {"combat.enemies(0)", {2, 3, 4}},
        {"combat.enemies(2)", {0, 1}},
        {"combat.all()", {0, 1, 2, 3, 4}},
        {"combat.frontmostEnemy(0)", {2}},
        {"combat.backmostEnemy(0)", {4}},
        {"combat.lowestHpEnemy(0)", {3, 4, 2}},
        {"combat.enemyRowsFromFront(0, 1)", {2, 3}},
        {"combat.enemyRowsFromFront(0, 5)", {2, 3, 4}},
        {"combat.enemyRowsFromFront(0, 1, 9)", {4}},
        {"combat.enemyRowsFromBack(0, 1)", {4}},
        {"combat.allyRowsFromBack(0, 1)", {1, 0}},
        {"combat.extract(combat.mappable.enemiesByMinHealth(0))", {3, 4, 2}},
        {"combat.extract(combat.mappable.enemiesByMaxHealth(0))", {2, 4, 3}},
        {"combat.extract(combat.mappable.enemiesByMinHealth(0), 'attrib.hpPct() < 0.25')", {3, 4}},
        {"combat.extract(combat.mappable.enemies(0), 0)", {2, 3, 4}},
        {"combat.extract(combat.mappable.enemies(0), 'nil')", {}},
        {"combat.extract(combat.mappable.all(), 'attrib.id() == \"imp\"')", {4}},
    };
    for (const auto& [expression, expected] : cases) EXPECT_EQ(uids(expression), expected) << expression;

    Uids drawn = *uids("combat.randomEnemyFromFront(0, 5)");
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (Uids{2, 3}));
    const Uids one = *uids("combat.randomEnemy(0)");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(one[0] >= 2 && one[0] <= 4);
}

TEST_F(RunnerScriptBindingsTest, ValuesAndWrongCallsAnswerAsTheScriptsExpect)
{
    EXPECT_EQ(number("combat.hp(3)"), 10.0f);
    EXPECT_EQ(number("combat.maxHp(3)"), 100.0f);
    EXPECT_EQ(number("combat.maxAllyHpPct(0)"), 1.0f);
    EXPECT_FLOAT_EQ(*number("combat.minAllyHpPct(2)"), 0.1f);
    EXPECT_EQ(Vrn::Lua::detail::callExpression<bool>("combat.atMaxEnergy(0)"), false);
    // No value: a wrong argument count, or attrib outside a condition.
    EXPECT_EQ(Vrn::Lua::detail::callExpression<bool>("combat.all(1) == nil and combat.hp() == nil"), true);
    EXPECT_EQ(Vrn::Lua::detail::callExpression<bool>("attrib.uid() == nil"), true);
}

TEST_F(RunnerScriptBindingsTest, FailuresEndTheEvaluationAndLeaveTheScriptStateUsable)
{
    Vrn::TestSupport::LogCapture log;
    EXPECT_EQ(uids("combat.extract(combat.mappable.enemies(0), '(')").value_or(Uids{9}), Uids{});
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& line) { return line.find(">> ") != std::string::npos; }),
              3);
    EXPECT_FALSE(uids("combat.enemyRowsFromFront(0, 0)"));
    EXPECT_TRUE(log.contains("Lua 'enemyRowsFromFront' expected the selection of at least 1 row. Received = 0"));
    EXPECT_FALSE(number("combat.hp(99)"));
    EXPECT_TRUE(log.contains("Combatant with uid = 99 not found."));
    EXPECT_EQ(uids("combat.self(1)"), Uids{1});

    // With every enemy down no row is left to select from.
    for (int64_t uid : {2, 3, 4}) m_battle->setHealthFraction(m_battle->combatantAt(uid), 0.0f);
    EXPECT_FALSE(uids("combat.enemyRowsFromFront(0, 1)"));
    EXPECT_TRUE(log.contains("Block can't be empty."));
    EXPECT_EQ(uids("combat.allies(0)"), (Uids{0, 1}));
}

TEST_F(RunnerScriptBindingsTest, ProcTargetsAreTheOccupiedSlotsOfOneTableOfUids)
{
    const Ant& ace = m_battle->combatantAt(0);
    const std::vector<std::pair<const char*, std::vector<int64_t>>> cases = {
        {"", {2}},
        {"combat.enemies(%1%)", {2, 3, 4}},
        {"{3, 99, 1}", {3, 1}},
        {"5", {}},
        {"combat.self(%1%), combat.self(%1%)", {}},
    };
    for (const auto& [target, expected] : cases) {
        ProcInfo proc;
        proc.m_target.m_text = target;
        EXPECT_EQ(m_battle->targetsOf(proc, ace), expected) << target;
    }

    // A charmed combatant turns on its own side.
    Ant& scout = m_battle->combatantAt(1);
    scout.addStatusEffect(StatusEffect(2, ProcInfoFactory::instance().getConfig("enthral"), 0, 1.0f));
    EXPECT_EQ(m_battle->targetsOf(ProcInfo{}, scout), std::vector<int64_t>{0});
}

}  // namespace
