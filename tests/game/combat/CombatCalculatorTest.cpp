#include <gtest/gtest.h>

#include "AntFixture.h"
#include "combat/CombatCalculator.h"
#include "combat/CombatEffectiveness.h"
#include "combat/CombatGlobals.h"

using namespace Vrn::Combat;
using CombatTest::failure;
using CombatTest::section;

namespace {

class CombatCalculatorTest : public CombatTest::AntFixture {
protected:
    void SetUp() override
    {
        AntFixture::SetUp();
        section("CombatGlobals", R"({"winChanceThreshold": [0.3, 0.6, 0.9]})");
        Globals::instance().load();
        section("CombatEffectiveness", R"({"w": {"id": "w", "src": "water", "dst": "fire", "mult": 1.5}})");
        EffectivenessTable::instance().reload();
        m_fire = m_info;
        m_fire.m_damageType = "fire";
        m_none = m_info;
        m_none.m_damageType.clear();
    }
    void TearDown() override
    {
        AntFixture::TearDown();
        EffectivenessTable::instance().reload();
    }
    // A combatant of a level and ratio stats, of the damage type of its record.
    Ant at(int64_t level, float accuracy, float evasion, float critAccuracy = 0.1f, const StatsInfo* info = nullptr,
           int64_t attack = 101, float critMultiplier = 1.0f) const
    {
        Stats s = stats(plain(), 100, 10, info);
        s.m_level = level;
        s.m_accuracy = accuracy;
        s.m_evasion = evasion;
        s.m_critAccuracy = critAccuracy;
        s.m_attack = attack;
        s.m_critMultiplier = critMultiplier;
        return Ant(1, Team::Team0, "hero", "m", "p", {}, std::move(s));
    }

    StatsInfo m_fire;
    StatsInfo m_none;
};

}  // namespace

TEST_F(CombatCalculatorTest, HitAndCritChances)
{
    const struct {
        Ant attacker, target;
        float hit, crit;
    } cases[] = {
        {at(5, 0.75f, 0.25f), at(5, 0.75f, 0.25f), 1.5f, 0.1f},
        {at(5, 0.75f, 0.25f), at(15, 0.75f, 0.25f), 1.1f, 0.0f},  // evasion 0.45, accuracy 0.55; crit -0.4 + 0.1
        {at(10, 0.75f, 0.25f), at(5, 0.75f, 0.25f), 1.7f, 0.3f},  // evasion 0.15, accuracy 0.85
        {at(5, 0.0f, 0.25f), at(5, 0.75f, 1.0f), 0.0f, 0.1f},
        {at(5, 2.0f, 0.25f, 3.0f), at(5, 0.75f, -1.0f), 2.0f, 1.0f},  // ratios limited to [0, 1]
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Calculator::hitChance(c.attacker, c.target), c.hit, 1e-5f);
        EXPECT_NEAR(Calculator::critChance(c.attacker, c.target), c.crit, 1e-5f);
    }
}

TEST_F(CombatCalculatorTest, DamageAndCritBonusUseEffectiveStats)
{
    const Ant water = at(1, 0, 0);
    const Ant fire = at(1, 0, 0, 0, &m_fire);
    const Ant plain = at(1, 0, 0, 0, &m_none);

    const struct {
        const Ant* attacker;
        const Ant* target;
        float modifier;
        int64_t damage;
    } cases[] = {
        {&water, &fire, 0.5f, 75},  // trunc(50.5 × 1.5)
        {&fire, &water, 0.5f, 50},  // the row is directional
        {&water, &plain, 2.0f, 202},
        {&plain, &fire, 1.0f, 101},
    };
    for (const auto& c : cases) EXPECT_EQ(Calculator::baseDamage(*c.attacker, *c.target, c.modifier), c.damage);
    EXPECT_EQ(failure([&] { Calculator::baseDamage(water, fire, 0.0f); }),
              "Expects attack power modifier to be greater than 0, received = 0.000000");

    EXPECT_EQ(Calculator::critBonus(75, water), 75);
    EXPECT_EQ(Calculator::critBonus(75, at(1, 0, 0, 0, nullptr, 101, 0.5f)), 37);

    // Attack and crit multiplier as the effects on the attacker change them.
    Ant raging = at(1, 0, 0);
    raging.addStatusEffect(effect("rage", 2.0f));
    EXPECT_EQ(Calculator::baseDamage(raging, fire, 0.5f), 151);  // trunc(101 × 0.5 × 1.5) of attack 202
}
