#pragma once
// The smart-finger rules table: section "SmartFingerRules" keyed by "smartFingerId", one record per
// kind name, plus one cooldown per kind granted since start-up (seconds left; never removed,
// never clamped, kept across reloads, not saved). One per process.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "SmartFingerRules.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class SmartFingerRulesFactory : public ConfigObjectFactory<SmartFingerRules, SmartFingerRulesFactory> {
public:
    // What the grant asks of the player's world. The game player fills the entries it owns;
    // until then: no procedural mission completed, no tutorial step active, no character of the
    // list on the current campus (a kind that names characters is refused).
    struct Conditions {
        std::function<int64_t()> proceduralsCompleted;
        // The id of the active tutorial step; none while no step is active.
        std::function<std::optional<std::string>()> activeTutorialStep;
        // The character's unlock state on the current campus; none when it is not there.
        std::function<std::optional<int>(const std::string& characterId)> characterUnlockState;
    };
    static constexpr int kUnlocked = 3;

    static SmartFingerRulesFactory& instance();

    // Every id yields a plain record.
    SmartFingerRules* newObject(const std::string& className) override { return new SmartFingerRules(); }

    // Operations by kind
    // The kind's record, or null when the kind has no name or no record.
    SmartFingerRules* rulesForType(SmartFingerType type);
    // Counts every cooldown down by the elapsed seconds.
    void passTime(float dt);
    // Whether a finger of the kind may be shown now; on yes the kind's cooldown starts.
    bool shouldShowFinger(SmartFingerType type);

    void setConditions(Conditions conditions) { m_conditions = std::move(conditions); }
    const std::map<SmartFingerType, float>& cooldowns() const { return m_cooldowns; }
    // Forgets the cooldowns, as at process start.
    void resetCooldowns() { m_cooldowns.clear(); }

private:
    SmartFingerRulesFactory() : ConfigObjectFactory("SmartFingerRules", "smartFingerId") {}

    std::map<SmartFingerType, float> m_cooldowns;
    Conditions m_conditions;
};

}  // namespace Vrn
