#pragma once
// Notes about heroes and their bribes that are not dialog requests: posted by a hero, or heard by
// heroes from the bribe screens and goals.

#include <string>

namespace Vrn {

class Character;
class Objective;

// The heroes that can be appointed to actions changed (a hero was unlocked).
struct AppointableCharactersChangedNote {};

// One requirement of a bribe was met.
struct BribeObjectiveSatisfiedNote {
    const Objective* objective = nullptr;
    std::string characterId;  // the bribe goal's character
};

// Every requirement of the hero's bribe is done.
struct CharacterBribesCompletedNote {
    Character* character = nullptr;
};

// The hero's bribe was bought out.
struct BribeBuyoutNote {
    Character* character = nullptr;
};

// The hero rose one level.
struct CharacterLevelUpNote {
    Character* character = nullptr;
};

// The bribe tooltip's figures changed (a requirement was bought).
struct UpdateBriberyTooltip {
    Character* character = nullptr;
};

}  // namespace Vrn
