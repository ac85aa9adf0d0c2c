#pragma once
// One player's achievement progress: completed ids, available and locked achievements, percent
// per achievement, the periodic completion check and the one-time platform reconciliation.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace KestrinMessages {
class Achievements;
}

namespace Vrn {

class Achievement;
class JsonMap;
class Player;

struct AchievementProgressEntry {
    std::string platformId;
    float percent = 0.0f;
    float lastIncrement = 0.0f;
};

class IAchievementProgressManager {
public:
    virtual ~IAchievementProgressManager() = default;
    virtual void onObjectiveEvent(const std::string& message) = 0;
    virtual void onObjectiveEvent(const std::string& message, const std::string& key) = 0;
    virtual void onObjectiveEvent(const std::string& message, const std::string& key, double amount,
                                  double total) = 0;
    virtual void passTime(double seconds) = 0;
    virtual void checkCompletions() = 0;
    virtual double getCheckInterval() = 0;
    virtual void setCheckInterval(double seconds) = 0;
    virtual void loadJson(const JsonMap& json) = 0;
    virtual JsonMap saveJson() = 0;
    virtual void load(const KestrinMessages::Achievements& msg) = 0;
    virtual void save(KestrinMessages::Achievements* msg) = 0;
    virtual void setPlayer(Player* player) = 0;
};

class AchievementProgressManager : public IAchievementProgressManager {
public:
    using AchievementPtr = std::shared_ptr<Achievement>;

    AchievementProgressManager();
    ~AchievementProgressManager() override;

    void onObjectiveEvent(const std::string& message) override;
    void onObjectiveEvent(const std::string& message, const std::string& key) override;
    void onObjectiveEvent(const std::string& message, const std::string& key, double amount, double total) override;
    void passTime(double seconds) override;
    void checkCompletions() override;
    double getCheckInterval() override { return checkInterval; }
    void setCheckInterval(double seconds) override { checkInterval = seconds; }
    void loadJson(const JsonMap& json) override;
    JsonMap saveJson() override;
    void load(const KestrinMessages::Achievements& msg) override;
    void save(KestrinMessages::Achievements* msg) override;
    void setPlayer(Player* owner) override { player = owner; }

    const std::vector<AchievementPtr>& getAvailableAchievements();
    std::vector<AchievementPtr> getActiveAchievements();
    bool dependenciesComplete(const Achievement& achievement) const;
    bool isComplete(const AchievementPtr& achievement);
    AchievementProgressEntry& getProgress(const AchievementPtr& achievement);
    float getPercentComplete(const AchievementPtr& achievement);
    void complete(const AchievementPtr& achievement);
    void markComplete(const AchievementPtr& achievement);
    void unlockReadyAchievements();
    void syncWithPlatform();

    const std::set<std::string>& getCompleted() const { return completed; }
    const std::vector<AchievementPtr>& getLocked() const { return locked; }
    bool isSynced() const { return synced; }
    bool hasProgressEntry(const AchievementPtr& achievement) const { return progress.count(achievement) > 0; }

private:
    bool isRemote() const;

    Player* player = nullptr;
    std::set<std::string> completed;
    std::vector<AchievementPtr> available;
    std::vector<AchievementPtr> locked;
    bool synced = false;
    std::map<AchievementPtr, AchievementProgressEntry> progress;
    double checkInterval = 10.0;
    double elapsed = 0.0;
};

// Notes to the platform's achievement service.
struct AchievementCompleteNote {
    std::string achievementId;
};

struct AchievementSetProgress {
    const AchievementProgressEntry* entry = nullptr;
};

struct AchievementIncreaseProgress {
    const AchievementProgressEntry* entry = nullptr;
};

}  // namespace Vrn
