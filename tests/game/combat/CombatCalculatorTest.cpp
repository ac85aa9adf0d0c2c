#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "combat/CombatCalculator.h"
#include "combat/CombatEffectiveness.h"
#include "combat/CombatGlobals.h"

using namespace Vrn::Combat;
using CombatTest::failure;
using CombatTest::section;

namespace {

class CombatCalculatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        section("CombatGlobals", R"({"winChanceThreshold": [0.3, 0.6, 0.9]})");
        Globals::instance().load();
        section("CombatEffectiveness", R"({"w": {"id": "w", "src": "water", "dst": "fire", "mult": 1.5}})");
        EffectivenessTable::instance().reload();
    }
    void TearDown() override
    {
        Vrn::ConfigurationSet::getInstance().clear();
        EffectivenessTable::instance().reload();
    }
    static Calculator::Combatant at(int64_t level, float accuracy, float evasion, float critAccuracy = 0.1f)
    {
        Calculator::Combatant c;
        c.level = level;
        c.accuracy = accuracy;
        c.evasion = evasion;
        c.critAccuracy = critAccuracy;
        return c;
    }
};

}  // namespace

TEST_F(CombatCalculatorTest, HitAndCritChances)
{
    const struct {
        Calculator::Combatant attacker, target;
        float hit, crit;
    } cases[] = {
        {at(5, 0.75f, 0.25f), at(5, 0.75f, 0.25f), 1.5f, 0.1f},
        {at(5, 0.75f, 0.25f), at(15, 0.75f, 0.25f), 1.1f, 0.0f},  // evasion 0.45, accuracy 0.55; crit -0.4 + 0.1
        {at(10, 0.75f, 0.25f), at(5, 0.75f, 0.25f), 1.7f, 0.3f},  // evasion 0.15, accuracy 0.85
        {at(5, 0.0f, 0.25f), at(5, 0.75f, 1.0f), 0.0f, 0.1f},
        {at(5, 2.0f, 0.25f, 3.0f), at(5, 0.75f, -1.0f), 2.0f, 1.0f},  // ratios clamped to [0, 1]
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Calculator::hitChance(c.attacker, c.target), c.hit, 1e-5f);
        EXPECT_NEAR(Calculator::critChance(c.attacker, c.target), c.crit, 1e-5f);
    }
}

TEST_F(CombatCalculatorTest, DamageAndCritBonus)
{
    Calculator::Combatant water = at(1, 0, 0);
    water.attack = 101;
    water.damageType = "water";
    water.critMultiplier = 1.0f;
    Calculator::Combatant fire = water;
    fire.damageType = "fire";
    Calculator::Combatant plain = water;
    plain.damageType.clear();

    const struct {
        const Calculator::Combatant* attacker;
        const Calculator::Combatant* target;
        float modifier;
        int64_t damage;
    } cases[] = {
        {&water, &fire, 0.5f, 75},  // trunc(50.5 × 1.5)
        {&fire, &water, 0.5f, 50},  // the row is directional
        {&water, &plain, 2.0f, 202},
    };
    for (const auto& c : cases) EXPECT_EQ(Calculator::baseDamage(*c.attacker, *c.target, c.modifier), c.damage);
    EXPECT_EQ(failure([&] { Calculator::baseDamage(water, fire, 0.0f); }),
              "Expects attack power modifier to be greater than 0, received = 0.000000");

    EXPECT_EQ(Calculator::critBonus(75, water), 75);
    water.critMultiplier = 0.5f;
    EXPECT_EQ(Calculator::critBonus(75, water), 37);
}
