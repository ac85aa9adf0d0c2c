#include "model/PlayerLevelManager.h"
#include "common/CheckedAt.h"

#include <cmath>
#include <map>

#include "common/CLog.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"
#include "model/Level.h"

namespace Vrn {

PlayerLevelManager& PlayerLevelManager::getInstance() {
    static PlayerLevelManager* instance = new PlayerLevelManager();
    return *instance;
}

PlayerLevelManager::~PlayerLevelManager() = default;

void PlayerLevelManager::configReady() {
    auto& config = ConfigurationSet::getInstance();
    const JsonArray limitRows = config.takeArray("LevelLimits", true);
    const JsonArray levelRows = config.getArray("Level");
    buildLevels(levelRows, limitRows);
}

void PlayerLevelManager::buildLevels(const JsonArray& levelRows, const JsonArray& limitRows) {
    std::map<int64_t, std::vector<std::size_t>> limitsByLevel;
    for (std::size_t i = 0; i < limitRows.getSize(); ++i) {
        limitsByLevel[limitRows.getMapOr(i, JsonMap::empty()).getIntOr("levelMin", 0)].push_back(i);
    }

    _levelData.clear();
    _rewardIds.clear();
    for (std::size_t i = 0; i < levelRows.getSize(); ++i) {
        _rewardIds.push_back(levelRows.getMapOr(i, JsonMap::empty()).getString("rewardId"));
    }

    // A leading row of level 0 (or without a level) is not a level.
    std::size_t first = 0;
    if (levelRows.getSize() > 0 && levelRows.getMapOr(0, JsonMap::empty()).getIntOr("level", 0) == 0) first = 1;

    Level::Limits classLimits;
    Level::Limits furnitureLimits;
    for (std::size_t i = first; i < levelRows.getSize(); ++i) {
        const int64_t n = static_cast<int64_t>(i - first + 1);
        if (!_levelData.empty()) {
            classLimits = _levelData.back()->classLimits();
            furnitureLimits = _levelData.back()->furnitureLimits();
        }
        auto limits = limitsByLevel.find(n);
        if (limits != limitsByLevel.end()) {
            for (std::size_t r : limits->second) {
                const JsonMap row = limitRows.getMapOr(r, JsonMap::empty());
                const int64_t limit = row.getInt64Or("limit", 0);
                const std::string& cls = row.getString("class");
                std::string furniture = row.getString("furnitureId");
                if (furniture.empty() && row.getType("furnitureId") == JsonValueType::Integer) {
                    furniture = std::to_string(row.getInt64Or("furnitureId", 0));
                }
                if (!cls.empty()) {
                    classLimits[cls] = limit;
                } else if (!furniture.empty()) {
                    furnitureLimits[furniture] = limit;
                } else {
                    VRN_FAIL("LevelLimit config row should have either furnitureId or class set");
                }
            }
        }
        auto level = std::make_unique<Level>(classLimits, furnitureLimits);
        level->readConfig(levelRows.getMapOr(i, JsonMap::empty()));
        _levelData.push_back(std::move(level));
    }
}

int PlayerLevelManager::findLevelIndex(int64_t xp) const {
    if (_levelData.empty() || xp < _levelData.front()->xp()) return -1;
    std::size_t lo = 0;
    std::size_t hi = _levelData.size() - 1;
    if (xp >= _levelData[hi]->xp()) return static_cast<int>(hi);
    // _levelData[lo].xp <= xp < _levelData[hi].xp
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (_levelData[mid]->xp() <= xp) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return static_cast<int>(lo);
}

int PlayerLevelManager::wholeLevelForXp(int64_t xp) const {
    const int index = findLevelIndex(xp);
    return index < 0 ? 0 : _levelData[index]->level();
}

double PlayerLevelManager::levelForXp(int64_t xp) const {
    const int whole = wholeLevelForXp(xp);
    const int top = maxLevel();
    if (whole >= top) return top;
    const int64_t low = xpForLevel(whole);
    const int64_t high = xpForLevel(whole + 1);
    return whole + static_cast<double>(xp - low) / static_cast<double>(high - low);
}

int PlayerLevelManager::maxLevel() const { return _levelData.empty() ? 0 : _levelData.back()->level(); }

int64_t PlayerLevelManager::xpAt(int64_t position, const char* expression) const {
    if (position < 0 || position >= static_cast<int64_t>(_levelData.size())) {
        VRN_INVALID_KEY("_levelData", expression, std::to_string(position));
    }
    return _levelData[position]->xp();
}

int64_t PlayerLevelManager::xpForLevel(double level) const {
    const int top = maxLevel();
    if (level == top) return xpAt(static_cast<int64_t>(level) - 1, "currentLevel-1");
    if (level < static_cast<double>(_levelData.size())) {
        const double whole = std::floor(level);
        const int64_t currentLevel = static_cast<int64_t>(whole);
        const int64_t a = xpAt(currentLevel - 1, "currentLevel-1");
        const int64_t b = xpAt(currentLevel, "currentLevel");
        return static_cast<int64_t>(static_cast<double>(a) + static_cast<double>(b - a) * (level - whole));
    }
    VRN_FAIL("level %f > maxlevel %d", level, top);
}

int64_t PlayerLevelManager::xpToNextLevel(int level) const {
    if (level == maxLevel()) return 0;
    return xpForLevel(level + 1) - xpForLevel(level);
}

const Level& PlayerLevelManager::levelRecord(int level) const {
    VRN_ASSERT(!_levelData.empty(), "No player levels configured");
    for (const auto& record : _levelData) {
        if (record->level() == level) return *record;
    }
    return *_levelData.back();
}

std::string PlayerLevelManager::levelRewardId(int level) const {
    if (level < 1 || static_cast<std::size_t>(level) > _rewardIds.size()) return {};
    return _rewardIds[level - 1];
}

int64_t PlayerLevelManager::getLimit(int level, const std::string& name) const {
    VRN_ASSERT(!_levelData.empty(), "No player levels configured");
    const Level& record = (level < 1 || static_cast<std::size_t>(level) > _levelData.size())
                              ? *_levelData.back()
                              : *_levelData[level - 1];
    const int64_t limit = record.getClassLimit(name);
    if (limit <= 0) {
        const std::string levelText = std::to_string(level);
        VRN_CLOG_CONTEXT(name.c_str(), levelText.c_str(), "Limit should be > 0 for class %s, level %d", name.c_str(),
                         level);
    }
    return limit;
}

}  // namespace Vrn
