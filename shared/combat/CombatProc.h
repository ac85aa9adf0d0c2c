#pragma once
// Procs: one chance-based effect of a combat action ("CombatProc"): whom it strikes, its chance,
// its impact, its strength per ability level, and the child procs that follow it. Also the proc
// tree that an action's use resolves, guarded against a proc that is its own ancestor.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "combat/CombatTypes.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {
class JsonMap;
}

namespace Vrn::Combat {

class Ant;

// A script text with the value that stands for it when the text is empty.
template <class T>
struct ScriptExpression {
    std::string m_text;
    T m_default{};
};

class ProcInfo {
public:
    // Reads and checks a record; fails on the first broken check.
    void initFromJson(const JsonMap& json);

    // Value expression: %1% = attacker uid, %2% = target uid; the stored 0 for an empty text.
    float getValue(const Ant& attacker, const Ant& target) const;
    // The same for the bearer of a status effect alone (%1% empty, %2% = its uid).
    float getValueForTarget(const Ant& bearer) const;

    // Queries of the runner
    bool hasDefaultTarget() const { return m_target.m_text.empty(); }
    bool hitDependenciesMet(const std::set<HitDependency>& outcomes) const;
    // The factor of a modifier list at a 0-based ability level: 1 without a level or entries,
    // else the entry at the level clamped to the list.
    static float modifierFor(std::optional<int32_t> level, const std::vector<float>& modifiers);

    std::string m_id;
    float m_chance = 0.0f;
    ScriptExpression<std::vector<int64_t>> m_target;
    ScriptExpression<bool> m_predicate;
    std::set<HitDependency> m_hitDependencies;
    ImpactType m_impact = ImpactType::Damage;
    std::string m_statusEffectId;
    float m_multiplier = 0.0f;
    int32_t m_duration = 0;
    std::vector<std::string> m_children;
    std::string m_animTrigger;
    ScriptExpression<float> m_value;
    std::vector<float> m_hitChanceModifiers;
    std::vector<float> m_critChanceModifiers;
    std::vector<float> m_boostModifiers;

private:
    float evaluate(const std::string& first, int64_t targetUid, const char* failure) const;
};

// The "CombatProc" table.
class ProcInfoFactory : public ConfigObjectFactory<ProcInfo, ProcInfoFactory> {
public:
    static ProcInfoFactory& instance();

private:
    ProcInfoFactory() : ConfigObjectFactory("CombatProc", "id") {}
};

// One node of a resolved proc tree; the records belong to the factory.
struct ProcTree {
    const ProcInfo* m_proc = nullptr;
    std::vector<ProcTree> m_children;
};

// The tree of a proc id with its children in order; a proc that is its own ancestor fails.
ProcTree buildProcTree(const std::string& procId);

// Reloads every combat table together, in a fixed order: skins, stats, stat curves, status
// effects, actions, procs, formations, arenas, NPCs, globals, effectiveness, stat boosts. A failing
// step leaves the tables after it with their previous contents.
void loadConfigs();

}  // namespace Vrn::Combat
