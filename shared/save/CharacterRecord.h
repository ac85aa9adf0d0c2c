#pragma once
// The saved values of a hero (its Character kind): owned skins, combat lock, level and the character
// action it leads or supports.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace KestrinMessages {
class Entity;
}

namespace Vrn {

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
