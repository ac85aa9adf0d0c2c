#pragma once
// What a hero's level progress asks of the hero that owns it: its id for reports and its damage
// type, asked afresh at each use, which picks the unlock conditions of its levels. The
// progressing hero implements it.

#include <string>

namespace Vrn {

class LevelProgressOwner {
public:
    virtual ~LevelProgressOwner() = default;

    virtual std::string progressOwnerId() const = 0;
    virtual std::string getDamageType() const = 0;
};

// Posted once per experience grant that raised the hero's level, however many levels it gained.
struct CombatantLevelUpNote {
    LevelProgressOwner* combatant = nullptr;
};

}  // namespace Vrn
