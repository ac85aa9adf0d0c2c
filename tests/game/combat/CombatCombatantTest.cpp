#include <gtest/gtest.h>

#include "AntFixture.h"

using namespace Vrn::Combat;
using CombatTest::failure;
using CombatTest::section;

namespace {

class CombatCombatantTest : public CombatTest::AntFixture {
protected:
    static std::vector<std::string> ids(const std::vector<ActionState>& actions)
    {
        std::vector<std::string> result;
        for (const ActionState& a : actions) result.push_back(a.info()->m_id);
        return result;
    }
    static std::set<AbilityParam> mixed()
    {
        return abilities({{AbilityType::Action, "a1"}, {AbilityType::Action, "a2"}, {AbilityType::Ultimate, "u1"},
                          {AbilityType::Ultimate, "u2"}, {AbilityType::Passive, "regen"}});
    }
};

}  // namespace

TEST_F(CombatCombatantTest, OrdersActionsKeepsOneUltimateAndFindsTheDefault)
{
    const struct {
        std::set<AbilityParam> list;
        std::string preferred;
        std::vector<std::string> actions;
        std::string defaultAction;
    } cases[] = {
        {mixed(), "u1", {"u1", "a2", "a1"}, "a1"},
        {mixed(), "", {"u2", "a2", "a1"}, "a1"},       // no preference: the first ultimate in order
        {mixed(), "gone", {"u2", "a2", "a1"}, "a1"},
        // Equal priority, no cooldowns: the greater id is last in order and so the default.
        {abilities({{AbilityType::Action, "a3"}, {AbilityType::Action, "a1"}, {AbilityType::Action, "late"}}),
         "", {"late", "a1", "a3"}, "a3"},
    };
    for (const auto& c : cases) {
        const Ant hero = ant(c.list, c.preferred);
        EXPECT_EQ(ids(hero.getActions()), c.actions);
        EXPECT_EQ(hero.getDefaultAction().info()->m_id, c.defaultAction);
    }
    const Ant hero = ant(mixed(), "u1");
    EXPECT_TRUE(hero.hasUltimate());
    EXPECT_EQ(ids(hero.getPassives()), std::vector<std::string>{"regen"});
    EXPECT_EQ(hero.getHealth(), 100);
    EXPECT_EQ(hero.getEnergy(), 0);
    EXPECT_EQ(hero.getModelId(), "heroModel");
    EXPECT_EQ(hero.getUid(), 1);
    EXPECT_EQ(hero.getSkin()->m_portrait, "hero.png");
    EXPECT_FALSE(ant(plain()).hasUltimate());
}

TEST_F(CombatCombatantTest, RefusesAbilitySetsItCannotFight)
{
    EXPECT_EQ(failure([&] { ant(abilities({{AbilityType::Action, "a2"}, {AbilityType::Action, "late"}})); }),
              "Combatant 'hero' does not have a non-ultimate action without an initial or usage cooldown.");
    EXPECT_EQ(failure([&] { ant(abilities({{AbilityType::Action, "a1"}, {AbilityType::Passive, "a3"}})); }),
              "Combatant 'hero' expected action 'a3' to be type = AbilityType::Passive. Received = AbilityType::Action");
    EXPECT_EQ(failure([&] { ant(abilities({{AbilityType::Action, "u1"}})); }),
              "Combatant 'hero' expected action 'u1' to be type = AbilityType::Action. Received = AbilityType::Ultimate");
    EXPECT_EQ(failure([&] { ant(abilities({{AbilityType::Action, "a1"}, {AbilityType::Unknown, "a3"}})); }),
              "Unhandled type = AbilityType::Unknown");
}

TEST_F(CombatCombatantTest, ChoosesAndUsesActions)
{
    Ant hero = ant(mixed(), "u1");
    // Without ultimates allowed, or below full energy, the first usable non-ultimate wins.
    EXPECT_EQ(hero.chooseAction(true).info()->m_id, "a2");
    hero.gainEnergy(9);
    EXPECT_EQ(hero.chooseAction(true).info()->m_id, "a2");
    EXPECT_EQ(hero.gainEnergy(5), 1);
    EXPECT_EQ(hero.chooseAction(false).info()->m_id, "a2");
    const ActionState& ultimate = hero.chooseAction(true);
    ASSERT_EQ(ultimate.info()->m_id, "u1");

    // A copy is not one of its actions.
    const ActionState copy = ultimate;
    EXPECT_EQ(failure([&] { hero.useAction(copy); }), "Action 'u1' doesn't belong to combatant = 'hero', uid = 1");
    EXPECT_EQ(hero.useAction(ultimate), 10);
    EXPECT_EQ(hero.getEnergy(), 0);
    EXPECT_FALSE(hero.isAtMaxEnergy());
    // Below full energy the ultimate fails after its cooldown restarted.
    EXPECT_EQ(failure([&] { hero.useAction(ultimate); }), "Shouldn't be able to use this if not at max energy.");

    const ActionState& a2 = hero.chooseAction(false);
    EXPECT_EQ(hero.useAction(a2), 0);
    EXPECT_EQ(a2.cooldownRemaining(), 2);
    hero.tickCooldowns("a2");  // the action just used keeps its fresh cooldown; the others count down
    EXPECT_EQ(a2.cooldownRemaining(), 2);
    EXPECT_EQ(ultimate.cooldownRemaining(), 0);
    EXPECT_EQ(hero.chooseAction(false).info()->m_id, "a1");

    // Charmed: the default action, even when it cannot be used.
    Ant charmed = ant(abilities({{AbilityType::Action, "a2"}, {AbilityType::Action, "never"}}));
    charmed.addStatusEffect(effect("charm", 1.0f));
    EXPECT_EQ(charmed.chooseAction(true).info()->m_id, "never");
    charmed.removeStatusEffects(RemovalSource::ReceiveDamage);
    EXPECT_FALSE(charmed.isCharmed());
    EXPECT_EQ(charmed.chooseAction(true).info()->m_id, "a2");
    charmed.useAction(charmed.chooseAction(true));
    EXPECT_EQ(failure([&] { charmed.chooseAction(true); }), "'hero' has no actions available.");
}

TEST_F(CombatCombatantTest, HealthAndEnergyStayWithinTheirMaxima)
{
    Ant hero = ant(plain());
    EXPECT_EQ(hero.heal(5), 0);
    EXPECT_EQ(hero.reduceHealth(0), 0);
    EXPECT_EQ(hero.reduceHealth(30), 30);
    EXPECT_EQ(hero.getDamageTaken(), 0);
    EXPECT_EQ(hero.receiveDamage(500), 70);
    EXPECT_EQ(hero.getDamageTaken(), 70);
    EXPECT_EQ(hero.getHealth(), 0);
    EXPECT_TRUE(hero.isDefeated());
    EXPECT_EQ(hero.heal(250), 100);
    EXPECT_FLOAT_EQ(hero.getHealthFraction(), 1.0f);
    EXPECT_EQ(hero.spendEnergy(3), 0);
    EXPECT_EQ(hero.gainEnergy(4), 4);
    EXPECT_EQ(hero.spendEnergy(9), 4);
}

TEST_F(CombatCombatantTest, EffectsScaleMaximaAndCurrentValues)
{
    // Multipliers of one kind: sum - (count - 1), not below 0.
    const struct {
        std::vector<float> multipliers;
        float combined;
        int64_t attack;
    } cases[] = {{{}, 1.0f, 100}, {{1.2f, 1.3f}, 1.5f, 150}, {{0.5f, 0.4f}, 0.0f, 0}, {{2.0f}, 2.0f, 200}};
    for (const auto& c : cases) {
        Ant hero = ant(plain());
        for (float m : c.multipliers) hero.addStatusEffect(effect("rage", m));
        EXPECT_FLOAT_EQ(hero.multiplier(StatusEffectType::ModAttack), c.combined);
        EXPECT_EQ(hero.getAttack(), c.attack);
    }
    Ant drained = ant(plain());
    drained.addStatusEffect(effect("tough", 0.5f));
    drained.addStatusEffect(effect("tough", 0.4f));
    EXPECT_EQ(drained.getMaxHealth(), 0);
    EXPECT_EQ(drained.getHealth(), 0);
    EXPECT_EQ(drained.getHealthFraction(), 0.0f);

    Ant full = ant(plain());
    full.addStatusEffect(effect("tough", 1.5f));
    EXPECT_EQ(full.getMaxHealth(), 150);
    EXPECT_EQ(full.getHealth(), 150);
    full.removeStatusEffects(RemovalSource::Dispel);
    EXPECT_EQ(full.getHealth(), 100);
    EXPECT_TRUE(full.getStatusEffects().empty());

    Ant hurt = ant(plain());
    hurt.reduceHealth(60);
    hurt.addStatusEffect(effect("tough", 0.5f));
    EXPECT_EQ(hurt.getMaxHealth(), 50);
    EXPECT_EQ(hurt.getHealth(), 20);

    Ant charged = ant(plain());
    charged.gainEnergy(10);
    charged.addStatusEffect(effect("charged", 0.5f));
    EXPECT_EQ(charged.getEnergy(), 5);
    EXPECT_TRUE(charged.isAtMaxEnergy());

    // A zero multiplier is refused before the effect joins.
    Ant sleeper = ant(plain());
    EXPECT_EQ(failure([&] { sleeper.addStatusEffect(effect("sleep", 0.0f)); }),
              "Cannot have multiplier=0 for type=StatusEffectType::Sleep");
    EXPECT_TRUE(sleeper.getStatusEffects().empty());
}

TEST_F(CombatCombatantTest, RatiosAreLimited)
{
    Ant hero = ant(plain());
    hero.addStatusEffect(effect("rage", 3.0f));
    Stats s = stats(plain());
    s.m_accuracy = 0.75f;
    s.m_evasion = -0.5f;
    s.m_critAccuracy = 4.0f;
    s.m_critMultiplier = -1.0f;
    const Ant bounded(2, Team::Team1, "foe", std::move(s));
    EXPECT_FLOAT_EQ(bounded.getAccuracy(), 0.75f);
    EXPECT_FLOAT_EQ(bounded.getEvasion(), 0.0f);
    EXPECT_FLOAT_EQ(bounded.getCritAccuracy(), 1.0f);
    EXPECT_FLOAT_EQ(bounded.getCritMultiplier(), 0.0f);
    EXPECT_EQ(bounded.getPortrait(), "foe.png");
    EXPECT_EQ(bounded.getModelId(), "foeModel");
}

TEST_F(CombatCombatantTest, DispelRemovesDebuffsForAlliesAndBuffsForEnemies)
{
    for (const Team dispeller : {Team::Team0, Team::Team1}) {
        Ant hero = ant(plain());
        hero.addStatusEffect(effect("burn", 1.0f));
        hero.addStatusEffect(effect("rage", 1.2f));
        EXPECT_TRUE(hero.hasDispellableBuff());
        EXPECT_TRUE(hero.hasDispellableDebuff());
        const std::vector<StatusEffect> removed = hero.dispel(dispeller);
        ASSERT_EQ(removed.size(), 1u);
        EXPECT_EQ(removed[0].id(), dispeller == Team::Team0 ? "burn" : "rage");
        EXPECT_EQ(hero.hasDispellableDebuff(), dispeller == Team::Team1);
    }
}

TEST_F(CombatCombatantTest, TicksAndTriggersByPhaseAndKind)
{
    Ant hero = ant(plain());
    hero.addStatusEffect(effect("burn", 1.0f, 1));
    hero.addStatusEffect(effect("rage", 1.2f, 3));
    hero.addStatusEffect(effect("regrow", 1.0f, 2));
    EXPECT_EQ(hero.triggeredStatusEffects(TurnPhase::Began, StatusEffectType::Any).size(), 2u);
    EXPECT_EQ(hero.tickStatusEffects(TurnPhase::Ended, StatusEffectType::Any).size(), 2u);  // rage, regrow
    EXPECT_EQ(hero.tickStatusEffects(TurnPhase::Began, StatusEffectType::ModAttack).size(), 0u);
    const std::vector<StatusEffect*> burnt = hero.tickStatusEffects(TurnPhase::Began, StatusEffectType::DoT);
    ASSERT_EQ(burnt.size(), 1u);
    EXPECT_TRUE(burnt[0]->isExpired());
    // An expired effect no longer strikes.
    const std::vector<const StatusEffect*> striking = hero.triggeredStatusEffects(TurnPhase::Began, StatusEffectType::Any);
    ASSERT_EQ(striking.size(), 1u);
    EXPECT_EQ(striking[0]->id(), "regrow");
    EXPECT_EQ(hero.removeStatusEffects(RemovalSource::Countdown).size(), 1u);
    EXPECT_EQ(hero.getStatusEffects().count(StatusEffectType::DoT), 0u);
}

TEST_F(CombatCombatantTest, TargetLayersAreEmptyBetweenTurns)
{
    Ant hero = ant(plain());
    EXPECT_EQ(failure([&] { hero.currentTargets(); }), "'hero' has no targets'.");
    EXPECT_EQ(failure([&] { hero.popTargets(); }), "Trying to pop targets from 'hero' when non exist.");
    EXPECT_EQ(failure([&] { hero.pushTargets({}); }), "Pushing empty targets for 'hero' is going to cause problems.");
    hero.pushTargets({4, 5});
    hero.pushTargets({6});
    EXPECT_EQ(hero.currentTargets(), std::vector<int64_t>{6});
    EXPECT_EQ(failure([&] { hero.assertNoTargets(); }), "'hero' should not have any targets yet. Received = [[4,5],[6],]");
    EXPECT_EQ(failure([&] { hero.endTurn(false); }), "'hero' should no longer have any targets. Received = [[4,5],[6],]");
    EXPECT_EQ(hero.getTurnsTaken(), 0);
    hero.popTargets();
    hero.popTargets();
    hero.endTurn(true);
    hero.endTurn(false);
    EXPECT_EQ(hero.getTurnsTaken(), 2);
    EXPECT_EQ(hero.getUltimateTurnsTaken(), 1);
}

TEST_F(CombatCombatantTest, AnEnemyComesFromItsRecord)
{
    section("CombatStats", R"({"foe": {"id": "foe", "damageType": "fire", "fallbackMult": {"rank": [1, 2], "rarity": [1]},
        "healthCurve": "flat", "speedCurve": "flat", "energyCurve": "flat", "attackDamageCurve": "flat"}})");
    section("CombatNpc", R"({"foe": {"id": "foe", "level": 3, "rank": 1, "actions": ["a1"], "ultimate": "u1"}})");
    StatsFactory::instance().reload();
    NpcInfoFactory::instance().reload();
    const Ant foe(9, Team::Team1, *NpcInfoFactory::instance().getConfig("foe"), std::nullopt, 2);
    EXPECT_EQ(foe.getLevel(), 3);
    EXPECT_EQ(foe.getMaxHealth(), 200);
    EXPECT_EQ(foe.getDamageType(), "fire");
    EXPECT_EQ(foe.getPortrait(), "foe.png");
    EXPECT_EQ(ids(foe.getActions()), (std::vector<std::string>{"u1", "a1"}));
}

TEST_F(CombatCombatantTest, AHeroBringsItsLooksProgressAndSelectedUltimate)
{
    section("CombatStats", R"({"hero": {"id": "hero", "fallbackMult": {"rank": [1, 2], "rarity": [1, 1.5]},
        "healthCurve": "flat", "speedCurve": "flat", "energyCurve": "flat", "attackDamageCurve": "flat",
        "accuracy": 0.755, "critMultiplier": 1.5}})");
    StatsFactory::instance().reload();
    CombatTest::TestHero hero;
    hero.abilities = mixed();
    hero.ultimate = "u2";
    hero.level = 4;
    hero.rank = 2;
    hero.rarity = 2;

    const Stats stats = Stats::forCombatant(hero);
    EXPECT_EQ(stats.m_level, 4);
    EXPECT_EQ(stats.m_health, 300);  // trunc(1.5 × (2 × 100))
    EXPECT_EQ(Stats::forCombatantAtLevel(hero, 7).m_level, 7);
    EXPECT_EQ(Stats::forCombatantAt(hero, 2, 1, 1).m_health, 100);

    const Ant ant(3, Team::Team0, hero, Stats::forCombatant(hero));
    EXPECT_EQ(ids(ant.getActions()), (std::vector<std::string>{"u2", "a2", "a1"}));
    EXPECT_EQ(ant.getPortrait(), "heroFace.png");
    EXPECT_EQ(ant.getModelId(), "heroLook");
    EXPECT_EQ(ant.getSkin()->m_portrait, "hero.png");

    const std::vector<std::pair<StatType, int64_t>> expected = {
        {StatType::Health, 300},   {StatType::Speed, 300},       {StatType::Energy, 300},
        {StatType::Attack, 300},   {StatType::Accuracy, 75},     {StatType::Evasion, 25},
        {StatType::CritAccuracy, 20}, {StatType::CritMultiplier, 150}};
    EXPECT_EQ(statList(hero), expected);
}
