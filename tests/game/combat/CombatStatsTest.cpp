#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "combat/CombatStatBoostGroup.h"
#include "combat/CombatStats.h"

using namespace Vrn::Combat;
using CombatTest::failure;
using CombatTest::section;

namespace {

class CombatStatsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        curves(R"({"linear": {"expression": "10 * %1% + 50"}, "tiny": {"expression": "0.5 * %1%"},
                   "flat": {"expression": "100"}, "text": {"expression": "'12'"},
                   "pair": {"expression": "%1%, 2"}, "bad": {"expression": "%1% +"}})");
    }
    void TearDown() override
    {
        Vrn::ConfigurationSet::getInstance().clear();
        StatCurveFactory::instance().reload();
        StatsFactory::instance().reload();
    }

    static void curves(const std::string& json)
    {
        section("CombatStatCurve", json);
        StatCurveFactory::instance().reload();
    }
    static void stats(const std::string& json)
    {
        section("CombatStats", json);
        StatsFactory::instance().reload();
    }
    static const StatsInfo* info(const std::string& id) { return StatsFactory::instance().getConfig(id); }
};

}  // namespace

TEST_F(CombatStatsTest, GrowingStatsFollowCurveRankAndRarity)
{
    stats(R"({"hero": {"id": "hero", "damageType": "fire", "fallbackMult": {"rank": [1, 1.5, 2, 3, 4], "rarity": [1, 2]},
                       "healthCurve": "linear", "speedCurve": "linear", "speedMult": {"rank": [1]},
                       "energyCurve": "flat", "attackDamageCurve": "tiny", "evasion": 0.1}})");
    const StatsInfo* hero = info("hero");
    EXPECT_EQ(hero->m_damageType, "fire");
    EXPECT_FLOAT_EQ(hero->m_evasion, 0.1f);
    EXPECT_FLOAT_EQ(hero->m_accuracy, 0.75f);
    EXPECT_FLOAT_EQ(hero->m_critAccuracy, 0.2f);
    EXPECT_FLOAT_EQ(hero->m_critMultiplier, 1.0f);
    // The override replaces the fallback rank list only; rarity still comes from the fallback.
    EXPECT_EQ(hero->m_speed.m_rankMultipliers, std::vector<float>{1.0f});
    EXPECT_EQ(hero->m_speed.m_rarityMultipliers, (std::vector<float>{1.0f, 2.0f}));

    const struct {
        int64_t level, rank, rarity, health, speed, energy, attack;
    } cases[] = {
        {3, 2, 2, 240, 160, 300, 4},      // trunc(2 × (1.5 × 80)); attack trunc(2 × (1.5 × 1.5))
        {1, 1, 1, 60, 60, 100, 0},        // attack 0.5 truncates to 0 without failing
        {2, 7, 9, 560, 140, 800, 8},      // rank beyond the list uses its last entry (4), rarity its last (2)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level * 100 + c.rank * 10 + c.rarity);
        const Stats s(hero, c.level, c.rank, c.rarity, {});
        EXPECT_EQ(s.m_health, c.health);
        EXPECT_EQ(s.m_speed, c.speed);
        EXPECT_EQ(s.m_energy, c.energy);
        EXPECT_EQ(s.m_attack, c.attack);
        EXPECT_FLOAT_EQ(s.m_evasion, 0.1f);
    }
}

TEST_F(CombatStatsTest, ComputationChecks)
{
    stats(R"({"weak": {"id": "weak", "fallbackMult": {"rank": [1], "rarity": [1]}, "healthCurve": "tiny",
                       "speedCurve": "flat", "energyCurve": "flat", "attackDamageCurve": "flat"}})");
    const StatsInfo* weak = info("weak");
    EXPECT_EQ(failure([&] { Stats(weak, 0, 1, 1, {}); }),
              "Stats for 'weak' expects level to be a 1-indexed value. Received = 0");
    EXPECT_EQ(failure([&] { Stats(weak, 1, -1, 1, {}); }),
              "Stats for 'weak' expects rank to be a 1-indexed value. Received = -1");
    EXPECT_EQ(failure([&] { Stats(weak, 1, 1, 0, {}); }),
              "Stats for 'weak' expects rarity to be a 1-indexed value. Received = 0");
    EXPECT_EQ(failure([&] { Stats(weak, 1, 1, 1, {}); }),
              "Stats for 'weak' expects total computed health stat to be >0. Received = 0");
    EXPECT_EQ(Stats(weak, 2, 1, 1, {}).m_health, 1);
}

TEST_F(CombatStatsTest, CurvesCountExactlyOneNumber)
{
    auto& curves = StatCurveFactory::instance();
    EXPECT_EQ(curves.getConfig("linear")->tryEvaluate(3), 80.0f);
    for (const char* id : {"text", "pair", "bad"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(curves.getConfig(id)->tryEvaluate(1), std::nullopt);
        const std::string expression = curves.getConfig(id)->m_expression;
        EXPECT_EQ(failure([&] { curves.getConfig(id)->evaluate(1); }), "Failed expression: " + expression);
    }
    // A constant curve ignores the level.
    EXPECT_EQ(curves.getConfig("flat")->evaluate(5), 100.0f);
    StatCurve empty;
    empty.m_defaultValue = 7.0f;
    EXPECT_EQ(empty.tryEvaluate(1), 7.0f);

    this->curves(R"({"none": {"id": "none"}})");
    EXPECT_EQ(failure([&] { curves.getConfig("none"); }), "Missing 'expression' for id = 'none'");
}

TEST_F(CombatStatsTest, RecordChecks)
{
    stats(R"({"noCurve": {"id": "noCurve", "fallbackMult": {"rank": [1], "rarity": [1]}, "healthCurve": "flat",
                          "speedCurve": ""},
              "noRarity": {"id": "noRarity", "healthCurve": "flat", "healthMult": {"rank": [1], "rarity": ["2"]}},
              "noRank": {"id": "noRank", "fallbackMult": {"rarity": [1]}, "healthCurve": "flat"}})");
    EXPECT_EQ(failure([] { info("noCurve"); }), "CombatStats 'noCurve' > Curve key 'speedCurve' is empty.");
    EXPECT_EQ(failure([] { info("noRarity"); }),
              "CombatStats 'noRarity' > Curve 'healthCurve' requires at least a fallback or an override for key = 'rarity'");
    EXPECT_EQ(failure([] { info("noRank"); }),
              "CombatStats 'noRank' > Curve 'healthCurve' requires at least a fallback or an override for key = 'rank'");

    StatCurveRef empty;
    empty.m_rankMultipliers.clear();
    EXPECT_EQ(failure([&] { empty.rankMultiplier(0); }),
              "Invalid key/index 'index' with value '0' for container 'm_rankMultipliers'");
}

TEST_F(CombatStatsTest, BoostsAndDisplayValues)
{
    stats(R"({"hero": {"damageType": "fire", "fallbackMult": {"rank": [1], "rarity": [1]}, "healthCurve": "flat",
                       "speedCurve": "flat", "energyCurve": "flat", "attackDamageCurve": "flat",
                       "accuracy": 0.755, "evasion": 1.2, "critAccuracy": -0.3, "critMultiplier": 1.5}})");
    Stats s(info("hero"), 1, 1, 1, {});
    s.m_health = 95;
    EXPECT_EQ(s.displayValue(StatType::Accuracy), 75);
    EXPECT_EQ(s.displayValue(StatType::Evasion), 100);
    EXPECT_EQ(s.displayValue(StatType::CritAccuracy), 0);
    EXPECT_EQ(s.displayValue(StatType::CritMultiplier), 150);
    EXPECT_EQ(s.displayValue(StatType::Speed), 100);

    const StatBoostGroup boosts(Vrn::JsonMap(R"({"fire": {"health": 0.1, "attack": 0.25, "accuracy": 0.2},
                                                "water": {"speed": 1.0}})"));
    s.applyBoosts(boosts);
    EXPECT_EQ(s.m_health, 104);  // trunc(1.1 × 95)
    EXPECT_EQ(s.m_attack, 125);
    EXPECT_EQ(s.m_speed, 100);   // another damage type's boost
    EXPECT_FLOAT_EQ(s.m_accuracy, 0.755f * 1.2f);

    EXPECT_EQ(propertyToken("fire"), "COMBAT_PROPERTY_fire");
    EXPECT_EQ(statPropertyToken(StatType::CritAccuracy), "COMBAT_PROPERTY_critAccuracy");
    EXPECT_EQ(statPropertyToken(static_cast<StatType>(9)), "COMBAT_PROPERTY_");
}
