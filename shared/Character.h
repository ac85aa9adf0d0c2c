#pragma once
// A hero of the campus: a game actor with a level. First form: the level record that screens
// read; the hero model, unlocks, actions and saving join with the hero's own code.

#include <memory>

#include "Combatant.h"

namespace Vrn {

class CharacterLevel;

class Character : public Combatant {
public:
    // A hero of its configuration record, wearing its first skin.
    explicit Character(std::shared_ptr<ZOActorInfo> info);
    // A hero without a record, wearing what it is given (screens and tests).
    Character(const std::string& kindName, const sg::Vec2& position);
    ~Character() override;

    // The record of the character's current level, shared with the level sets so that it
    // outlives their reload; null when none.
    const CharacterLevel* levelInfo() const { return m_levelInfo.get(); }
    void setLevelInfo(std::shared_ptr<const CharacterLevel> level) { m_levelInfo = std::move(level); }

private:
    std::shared_ptr<const CharacterLevel> m_levelInfo;
};

}  // namespace Vrn
