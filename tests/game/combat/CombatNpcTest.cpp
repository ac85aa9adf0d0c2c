#include <gtest/gtest.h>

#include <sstream>

#include "CombatFixture.h"
#include "combat/CombatNpc.h"
#include "combat/CombatStats.h"

using namespace Vrn::Combat;
using CombatTest::failure;
using CombatTest::section;

namespace {

class CombatNpcTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Vrn::ConfigurationSet::getInstance().clear();
        NpcInfoFactory::instance().reload();
        StatsFactory::instance().reload();
        StatCurveFactory::instance().reload();
    }
    static void npcs(const std::string& json)
    {
        section("CombatNpc", json);
        NpcInfoFactory::instance().reload();
    }
    static const NpcInfo* npc(const std::string& id) { return NpcInfoFactory::instance().getConfig(id); }
    static std::string printed(const std::set<AbilityParam>& abilities)
    {
        std::ostringstream out;
        for (const AbilityParam& a : abilities) out << a;
        return out.str();
    }
};

}  // namespace

TEST_F(CombatNpcTest, ReadsCountsAndPackedAbilities)
{
    npcs(R"({
        "goon": {"id": "goon", "level": 2.9, "rank": 0, "rarity": -3,
                 "actions": ["K", {"J": 3}, 5, null, ["x"]], "passives": ["K", "P"], "ultimate": {"U": 1}},
        "plain": {"id": "plain", "actions": ["Z", "B"], "ultimate": 4},
        "unnamed": {"actions": ["A"]}})");
    const NpcInfo* goon = npc("goon");
    EXPECT_EQ(goon->m_level, 2);
    EXPECT_EQ(goon->m_rank, 1);
    EXPECT_EQ(goon->m_rarity, 1);
    EXPECT_EQ(printed(goon->m_abilities),
              "{type=AbilityType::Action,id=J,level=2}{type=AbilityType::Action,id=K}"
              "{type=AbilityType::Passive,id=P}{type=AbilityType::Ultimate,id=U,level=0}");
    const NpcInfo* plain = npc("plain");
    EXPECT_EQ(plain->m_level, 1);
    EXPECT_EQ(printed(plain->m_abilities), "{type=AbilityType::Action,id=B}{type=AbilityType::Action,id=Z}");
    EXPECT_EQ(npc("unnamed")->m_id, "");
    EXPECT_EQ(npc("goon"), goon);
}

TEST_F(CombatNpcTest, BadPackedAbilitiesAndEmptyNpcsFail)
{
    npcs(R"({
        "two": {"id": "two", "actions": [{"A": 1, "B": 2}]},
        "none": {"id": "none", "actions": [{}]},
        "noName": {"id": "noName", "passives": [{"": 1}]},
        "text": {"id": "text", "actions": [{"A": "1"}]},
        "half": {"id": "half", "ultimate": {"A": 0.5}},
        "empty": {"id": "empty", "actions": [3, null]}})");
    const struct {
        const char* id;
        std::string message;
    } cases[] = {
        {"two", "JsonMap expects exactly 1 pair, received = 2"},
        {"none", "JsonMap expects exactly 1 pair, received = 0"},
        {"text", "First type of a PackedAbility should be a number, received = 1"},
        {"half", "PackedAbility expects level>=1, received = 0"},
        {"empty", "CombatNpc: Expected 'empty' to have at least 1 ability."},
    };
    for (const auto& c : cases) EXPECT_EQ(failure([&] { npc(c.id); }), c.message);
    EXPECT_EQ(failure([] { npc("noName"); }).rfind("Json expected a non-empty name. Received format: ", 0), 0u);

    section("CombatNpc", "{}");
    NpcInfoFactory::instance().reload();
    EXPECT_EQ(failure([] { npc("goon"); }), "All configs empty for CombatNpc");
}

TEST_F(CombatNpcTest, StatsForAnNpcTakeOverrides)
{
    section("CombatStatCurve", R"({"lin": {"expression": "10 * %1%"}})");
    StatCurveFactory::instance().reload();
    section("CombatStats", R"({"goon": {"id": "goon", "fallbackMult": {"rank": [1, 2], "rarity": [1, 3]},
        "healthCurve": "lin", "speedCurve": "lin", "energyCurve": "lin", "attackDamageCurve": "lin"}})");
    StatsFactory::instance().reload();
    npcs(R"({"goon": {"id": "goon", "level": 2, "rank": 2, "actions": ["hit"]}})");
    const Stats own = Stats::forNpc(*npc("goon"));
    EXPECT_EQ(own.m_health, 40);
    EXPECT_EQ(own.m_abilities.size(), 1u);
    const Stats overridden = Stats::forNpc(*npc("goon"), 3, std::nullopt, 2);
    EXPECT_EQ(overridden.m_level, 3);
    EXPECT_EQ(overridden.m_health, 180);  // trunc(3 × (2 × 30))
}
