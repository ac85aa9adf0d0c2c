#pragma once
// The saved values of an actor (its ZOActor level). The actor's class comes from its character
// configuration, never from the extensions present; a class reads only the levels it writes.

#include <cstdint>
#include <optional>
#include <string>

namespace KestrinMessages {
class Entity;
}

namespace Vrn {

struct ActorRecord {
    std::string skinId;
    bool hidden = false;
    bool movementStopped = false;
    bool unlockPending = false;
    // Fighting actors with battle stats only.
    struct Health {
        double deficit = 0;     // missing health
        double maxHealth = 0;   // buffed maximum health; truncated to an integer as divisor
        double regenElapsed = 0;
    };
    std::optional<Health> health;

    // Fields 1, 4, 5 always; 2 only while a tutorial step is active; 6 and 7 with battle stats.
    void write(KestrinMessages::Entity& entity, bool tutorialStepActive) const;

    struct Load {
        std::string skinId;
        bool hidden = false;
        bool movementStopped = false;
        bool unlockPending = false;
        std::optional<float> healthDeficitFraction;
        std::optional<double> regenElapsed;
    };
    static Load read(const KestrinMessages::Entity& entity);
    // The health deficit a saved fraction gives at a maximum health: fraction times the integer
    // maximum, to the nearest integer with halves away from zero.
    static int64_t deficitFor(float fraction, double maxHealth);
};

}  // namespace Vrn
