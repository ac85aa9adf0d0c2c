#pragma once
// A hero's place in its level set: the level number and the set's record for it, shared with the
// level sets so that it outlives their reload. First form: setting and reading the level; the
// level-up flow comes with the hero's skins and levels.

#include <cstdint>
#include <memory>
#include <string>

namespace Vrn {

class CharacterLevel;

class CharacterLevelProgress {
public:
    explicit CharacterLevelProgress(std::string levelSetId);
    // At the record's level of the record's set.
    explicit CharacterLevelProgress(std::shared_ptr<const CharacterLevel> record);

    // Moves to the level. A level the set does not have (a save older than the configuration)
    // is reported and taken as the nearest level the set has; without the set the number is
    // kept without a record.
    void setLevel(int32_t level);
    int32_t level() const { return m_level; }
    // The set's record of the level; null when the set is unknown.
    const CharacterLevel* levelInfo() const { return m_record.get(); }
    const std::string& levelSetId() const { return m_levelSetId; }
    // The number of levels of the set (0 when it is unknown), and whether one follows.
    int32_t maxLevel() const;
    bool hasNextLevel() const { return m_level < maxLevel(); }

private:
    std::string m_levelSetId;
    int32_t m_level = 0;
    std::shared_ptr<const CharacterLevel> m_record;
};

}  // namespace Vrn
