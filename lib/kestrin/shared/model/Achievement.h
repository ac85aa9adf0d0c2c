#pragma once
// Configured achievements: one record per element of the "Achievements" section, and the
// process-wide table of them by id and by platform id.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vrn {

class JsonMap;

class Achievement {
public:
    explicit Achievement(const JsonMap& config);
    virtual ~Achievement() = default;

    static std::shared_ptr<Achievement> create(const JsonMap& config);

    // An empty predicate is visible; otherwise it must evaluate to true.
    bool isVisible() const;

    std::string id;
    std::string iosId;
    std::string amazonId;
    std::string googleId;
    std::string name;
    std::string description;
    std::string message;
    std::string predicate;
    std::string totalFunction;
    std::string platformId;
    std::vector<std::string> dependencies;
    std::vector<std::string> keys;
    int32_t goalValue = 1;
    std::string progressUnit;
    bool hidden = false;
};

class AchievementManager {
public:
    static AchievementManager& getInstance()
    {
        static AchievementManager instance;
        return instance;
    }

    // Rebuilds the table from the "Achievements" section.
    void load();

    const std::vector<std::shared_ptr<Achievement>>& getAchievements() const { return achievements; }
    std::shared_ptr<Achievement> findAchievement(const std::string& id) const;
    std::shared_ptr<Achievement> findByPlatformId(const std::string& platformId) const;
    bool hasAchievement(const std::string& id) const { return byId.count(id) > 0; }
    bool hasPlatformId(const std::string& platformId) const { return byPlatformId.count(platformId) > 0; }

private:
    AchievementManager() = default;

    std::vector<std::shared_ptr<Achievement>> achievements;
    std::map<std::string, std::shared_ptr<Achievement>> byId;
    std::map<std::string, std::shared_ptr<Achievement>> byPlatformId;
};

}  // namespace Vrn
