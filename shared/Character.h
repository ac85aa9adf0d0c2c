#pragma once
// A hero of the campus: a game actor with a level. First form: the level record that screens
// read; the hero model, unlocks, actions and saving join with the hero's own code.

#include "ZOActor.h"

namespace Vrn {

struct CharacterLevel;

class Character : public ZOActor {
public:
    Character(const std::string& kindName, const sg::Vec2& position);
    ~Character() override;

    // The record of the character's current level (owned by the level sets); null when none.
    const CharacterLevel* levelInfo() const { return m_levelInfo; }
    void setLevelInfo(const CharacterLevel* level) { m_levelInfo = level; }

private:
    const CharacterLevel* m_levelInfo = nullptr;
};

}  // namespace Vrn
