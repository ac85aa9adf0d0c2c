#pragma once
// The player levels read from configuration: which level an XP total reaches (fractional between
// thresholds), what a level costs and the limits that hold at a level.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vrn {

class JsonArray;
class Level;

class PlayerLevelManager {
public:
    static PlayerLevelManager& getInstance();

    virtual ~PlayerLevelManager();

    // Rebuilds the levels from the "Level" and "LevelLimits" sections.
    virtual void configReady();
    // Rebuilds the levels from the two sections' rows.
    void buildLevels(const JsonArray& levelRows, const JsonArray& limitRows);

    int wholeLevelForXp(int64_t xp) const;
    double levelForXp(int64_t xp) const;
    int maxLevel() const;
    int64_t xpForLevel(double level) const;
    int64_t xpToNextLevel(int level) const;
    const Level& levelRecord(int level) const;
    std::string levelRewardId(int level) const;
    int64_t getLimit(int level, const std::string& name) const;

    const std::vector<std::unique_ptr<Level>>& levels() const { return _levelData; }

private:
    PlayerLevelManager() = default;
    // Position of the level whose range holds xp, or -1.
    int findLevelIndex(int64_t xp) const;
    int64_t xpAt(int64_t position, const char* expression) const;

    std::vector<std::unique_ptr<Level>> _levelData;
    std::vector<std::string> _rewardIds;  // "rewardId" per row of the section, as configured
};

}  // namespace Vrn
