#pragma once
// The saved values of an actor (its ZOActor level) and of a hero (its Character kind with the
// character action it leads or supports). The actor's class comes from its character
// configuration, never from the extensions present; a class reads only the levels it writes.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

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

struct CharacterActionRecord {
    std::string actionId;
    double timeRemaining = 0;
    float lootRoll = 0;
    std::string actionType;  // "Playspace", "Building", "Hidden" or "Debris"
    bool atBuilding = false;
    std::string buildingSlotId;
    std::vector<std::string> supportCharacterIds;
};

struct CharacterRecord {
    std::set<std::string> ownedSkinIds;
    bool combatLocked = false;
    std::optional<int64_t> level;  // none without a level record
    std::optional<CharacterActionRecord> leadAction;
    std::optional<CharacterActionRecord> supportedAction;

    // Fields 3 (ascending), 8, 11 (0 without a level record) and 12: the led action, else the
    // supported one, with is_lead.
    void write(KestrinMessages::Entity& entity) const;

    struct Load {
        bool combatLocked = false;
        std::vector<std::string> ownedSkinIds;  // as saved; the hero keeps those that are its own
        std::optional<int64_t> level;           // a level record when field 11 is above 0 (absent: 1)
        std::optional<CharacterActionRecord> actionToRestart;  // only a led action restarts
    };
    static Load read(const KestrinMessages::Entity& entity);
};

}  // namespace Vrn
