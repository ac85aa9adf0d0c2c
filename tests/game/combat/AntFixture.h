#pragma once
// Combatants in battle for tests: the tables a combatant reads (a flat curve, skins, actions,
// status effects, procs) and combatants built from test-owned stats records.

#include <deque>
#include <set>
#include <string>
#include <utility>

#include "CombatFixture.h"
#include "combat/CombatAction.h"
#include "combat/CombatCombatant.h"
#include "combat/CombatNpc.h"
#include "combat/CombatProc.h"
#include "combat/CombatRosterHero.h"
#include "combat/CombatSkin.h"
#include "combat/CombatStats.h"
#include "combat/CombatStatusEffect.h"

namespace CombatTest {

// A hero of the roster as tests give it.
struct TestHero : Vrn::Combat::RosterHero {
    std::string id = "hero";
    std::string ultimate;
    int64_t level = 1, rank = 1, rarity = 1;
    std::set<Vrn::Combat::AbilityParam> abilities;

    const std::string& getId() const override { return id; }
    std::string getModelId() const override { return "heroLook"; }
    std::string getPortrait() const override { return "heroFace.png"; }
    std::string getSelectedUltimate() const override { return ultimate; }
    int64_t getLevel() const override { return level; }
    int64_t getRank() const override { return rank; }
    int64_t getRarityTier() const override { return rarity; }
    std::set<Vrn::Combat::AbilityParam> getAbilities() const override { return abilities; }
};

class AntFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        section("CombatStatCurve", R"({"flat": {"id": "flat", "expression": "100 + 0 * %1%"}})");
        section("CombatSkin", R"({"hero": {"id": "hero", "model": "heroModel", "portrait": "hero.png"},
                                 "foe": {"id": "foe", "model": "foeModel", "portrait": "foe.png"}})");
        section("CombatAction", R"({
            "a1": {"id": "a1", "priority": 2, "regularSequence": "s", "regularCamera": "c"},
            "a2": {"id": "a2", "priority": 1, "cooldown": 2, "regularSequence": "s", "regularCamera": "c"},
            "a3": {"id": "a3", "priority": 2, "regularSequence": "s", "regularCamera": "c"},
            "never": {"id": "never", "priority": 4, "prerequisite": "false", "regularSequence": "s", "regularCamera": "c"},
            "late": {"id": "late", "priority": 0, "initialCooldown": 1, "regularSequence": "s", "regularCamera": "c"},
            "u1": {"id": "u1", "priority": 3, "ultimate": true, "cooldown": 1, "regularSequence": "s", "regularCamera": "c"},
            "u2": {"id": "u2", "priority": 0, "ultimate": true, "regularSequence": "s", "regularCamera": "c"},
            "regen": {"id": "regen", "passive": true}})");
        section("CombatStatusEffect", R"({
            "tough": {"id": "tough", "type": "modHealth", "removal": ["dispel", "countdown"]},
            "charged": {"id": "charged", "type": "modEnergy"},
            "rage": {"id": "rage", "type": "modAttack", "tick": "ended", "removal": ["dispel"]},
            "burn": {"id": "burn", "type": "dot", "tick": "began", "trigger": "began", "removal": ["dispel", "countdown"]},
            "regrow": {"id": "regrow", "type": "hot", "tick": "ended", "trigger": "began"},
            "charm": {"id": "charm", "type": "charm", "removal": ["receiveDamage"]},
            "sleep": {"id": "sleep", "type": "sleep"}})");
        reloadTables();
        m_info.m_id = "hero";
        m_info.m_damageType = "water";
        for (Vrn::Combat::StatCurveRef* curve : {&m_info.m_health, &m_info.m_speed, &m_info.m_energy, &m_info.m_attack})
            curve->m_curveId = "flat";
    }
    void TearDown() override
    {
        Vrn::ConfigurationSet::getInstance().clear();
        reloadTables();
    }
    static void reloadTables()
    {
        Vrn::Combat::StatCurveFactory::instance().reload();
        Vrn::Combat::SkinInfoFactory::instance().reload();
        Vrn::Combat::ActionInfoFactory::instance().reload();
        Vrn::Combat::StatusEffectInfoFactory::instance().reload();
        Vrn::Combat::StatsFactory::instance().reload();
        Vrn::Combat::NpcInfoFactory::instance().reload();
    }

    // Abilities by type and action id.
    static std::set<Vrn::Combat::AbilityParam> abilities(
        std::initializer_list<std::pair<Vrn::Combat::AbilityType, const char*>> list)
    {
        std::set<Vrn::Combat::AbilityParam> result;
        for (const auto& [type, id] : list) result.emplace(type, id);
        return result;
    }
    static std::set<Vrn::Combat::AbilityParam> plain() { return abilities({{Vrn::Combat::AbilityType::Action, "a1"}}); }

    // Stats of the test's record at level 1: health, energy and attack 100 unless set here.
    Vrn::Combat::Stats stats(std::set<Vrn::Combat::AbilityParam> list, int64_t health = 100, int64_t energy = 10,
                             const Vrn::Combat::StatsInfo* info = nullptr) const
    {
        Vrn::Combat::Stats s(info ? info : &m_info, 1, 1, 1, std::move(list));
        s.m_health = health;
        s.m_energy = energy;
        return s;
    }
    Vrn::Combat::Ant ant(std::set<Vrn::Combat::AbilityParam> list, const std::string& preferred = {},
                         int64_t health = 100, int64_t energy = 10) const
    {
        return Vrn::Combat::Ant(1, Vrn::Combat::Team::Team0, "hero", "heroModel", "hero.png", preferred,
                                stats(std::move(list), health, energy));
    }

    // A combatant of the plain abilities with the given uid.
    Vrn::Combat::Ant numbered(int64_t uid, Vrn::Combat::Team team = Vrn::Combat::Team::Team0) const
    {
        return Vrn::Combat::Ant(uid, team, "hero", "heroModel", "hero.png", {}, stats(plain()));
    }

    // A status effect of the record with the proc's multiplier and duration.
    Vrn::Combat::StatusEffect effect(const std::string& id, float multiplier, int32_t duration = 2,
                                     int64_t uid = 1) const
    {
        Vrn::Combat::ProcInfo& proc = m_procs.emplace_back();
        proc.m_id = id;
        proc.m_impact = Vrn::Combat::ImpactType::StatusEffect;
        proc.m_statusEffectId = id;
        proc.m_multiplier = multiplier;
        proc.m_duration = duration;
        return Vrn::Combat::StatusEffect(7, &proc, uid, 1.0f);
    }

    Vrn::Combat::StatsInfo m_info;
    mutable std::deque<Vrn::Combat::ProcInfo> m_procs;
};

}  // namespace CombatTest
