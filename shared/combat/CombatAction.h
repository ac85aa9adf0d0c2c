#pragma once
// Combat actions ("CombatAction"): an ability's cooldowns, ordering priority, procs, script
// prerequisite and the sequences and camera animations per arena type; and the state of one
// action held by a combatant in battle (its level and the turns of cooldown left).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "combat/CombatAbilityParam.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {
class JsonMap;
}

namespace Vrn::Combat {

class ActionInfo {
public:
    // Reads a record; an action other than a passive needs its regular sequence and camera.
    void initFromJson(const JsonMap& json);

    std::string m_id;
    int32_t m_cooldown = 0;
    int32_t m_initialCooldown = 0;
    int32_t m_priority = 0;
    std::vector<std::string> m_effects;
    std::string m_prerequisite;
    bool m_prerequisiteDefault = false;
    AbilityType m_type = AbilityType::Unknown;
    // By arena type key; the empty key holds the default.
    std::map<std::string, std::string> m_regularSequenceMapping;
    std::map<std::string, std::string> m_regularCameraAnimMapping;
    std::map<std::string, std::string> m_critSequenceMapping;
    std::map<std::string, std::string> m_critCameraAnimMapping;
    std::string m_actionImg;
};

// The "CombatAction" table.
class ActionInfoFactory : public ConfigObjectFactory<ActionInfo, ActionInfoFactory> {
public:
    static ActionInfoFactory& instance();

private:
    ActionInfoFactory() : ConfigObjectFactory("CombatAction", "id") {}
};

// One action of a combatant in battle.
class ActionState {
public:
    // The record of the id, unavailable for its initial cooldown.
    ActionState(const std::string& actionId, std::optional<int32_t> levelIndex = std::nullopt);

    // Accessors
    const ActionInfo* info() const { return m_info; }
    std::optional<int32_t> levelIndex() const { return m_levelIndex; }
    int32_t cooldownRemaining() const { return m_cooldownRemaining; }
    const std::vector<std::string>& effects() const { return m_info->m_effects; }
    bool isPassive() const { return m_info->m_type == AbilityType::Passive; }
    bool isUltimate() const { return m_info->m_type == AbilityType::Ultimate; }

    // Usable when off cooldown and the prerequisite (%1% = the actor's uid) does not answer false;
    // a prerequisite that fails to run does not block.
    bool canUse(int64_t actorUid) const;

    // Cooldown
    void startCooldown() { m_cooldownRemaining = m_info->m_cooldown; }
    void tickCooldown() { m_cooldownRemaining = m_cooldownRemaining > 0 ? m_cooldownRemaining - 1 : 0; }

    // Ultimates first, then lower priority, then id.
    bool operator<(const ActionState& other) const;

private:
    const ActionInfo* m_info = nullptr;
    std::optional<int32_t> m_levelIndex;
    int32_t m_cooldownRemaining = 0;
};

}  // namespace Vrn::Combat
