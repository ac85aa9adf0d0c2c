#include "model/AchievementProgressManager.h"

#include <algorithm>

#include "Achievements.pb.h"
#include "common/JsonMap.h"
#include "common/Lua/LuaScriptManager.h"
#include "common/Notif/NC.h"
#include "core/EngineController.h"
#include "model/Achievement.h"
#include "model/ModelHooks.h"
#include "model/Player.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

void ensurePlatform()
{
    const auto& hook = ModelHooks::registry().ensureAchievementPlatform;
    if (hook) hook();
}

}  // namespace

AchievementProgressManager::AchievementProgressManager() = default;
AchievementProgressManager::~AchievementProgressManager() = default;

bool AchievementProgressManager::isRemote() const
{
    return player && player->isRemote();
}

const std::vector<AchievementProgressManager::AchievementPtr>& AchievementProgressManager::getAvailableAchievements()
{
    if (!available.empty()) return available;
    locked.clear();
    for (const AchievementPtr& achievement : AchievementManager::getInstance().getAchievements()) {
        if (completed.count(achievement->id)) continue;
        if (!dependenciesComplete(*achievement)) {
            locked.push_back(achievement);
        } else if (isComplete(achievement)) {
            completed.insert(achievement->id);
            nc().post(AchievementCompleteNote{achievement->id});
        } else {
            available.push_back(achievement);
        }
    }
    return available;
}

std::vector<AchievementProgressManager::AchievementPtr> AchievementProgressManager::getActiveAchievements()
{
    std::vector<AchievementPtr> active;
    for (const AchievementPtr& achievement : getAvailableAchievements())
        if (achievement->isVisible()) active.push_back(achievement);
    return active;
}

bool AchievementProgressManager::dependenciesComplete(const Achievement& achievement) const
{
    for (const std::string& id : achievement.dependencies)
        if (!completed.count(id)) return false;
    return true;
}

bool AchievementProgressManager::isComplete(const AchievementPtr& achievement)
{
    if (!achievement->totalFunction.empty()) {
        const LuaEvalResult result = LuaScriptManager::getInstance().evaluateBool(achievement->totalFunction);
        return result.success && result.boolean;
    }
    return getProgress(achievement).percent >= 100.0f;
}

AchievementProgressEntry& AchievementProgressManager::getProgress(const AchievementPtr& achievement)
{
    auto found = progress.find(achievement);
    if (found != progress.end()) return found->second;
    return progress.emplace(achievement, AchievementProgressEntry{achievement->platformId, 0.0f, 0.0f}).first->second;
}

float AchievementProgressManager::getPercentComplete(const AchievementPtr& achievement)
{
    if (completed.count(achievement->id)) return 100.0f;
    return getProgress(achievement).percent;
}

void AchievementProgressManager::onObjectiveEvent(const std::string& message)
{
    onObjectiveEvent(message, std::string());
}

void AchievementProgressManager::onObjectiveEvent(const std::string& message, const std::string& key)
{
    onObjectiveEvent(message, key, 0.0, 0.0);
}

void AchievementProgressManager::onObjectiveEvent(const std::string& message, const std::string& key, double amount,
                                                  double total)
{
    if (isRemote()) return;
    const double count = amount != 0.0 ? amount : total;
    for (const AchievementPtr& achievement : getActiveAchievements()) {
        if (achievement->message != message) continue;
        const auto& keys = achievement->keys;
        if (!keys.empty() && std::find(keys.begin(), keys.end(), key) == keys.end()) continue;

        AchievementProgressEntry& entry = getProgress(achievement);
        if (entry.percent < 100.0f && !achievement->id.empty()) {
            double number = count;
            if (!achievement->progressUnit.empty()) {
                const LuaEvalResult result = LuaScriptManager::getInstance().evaluateNumber(achievement->progressUnit);
                number = result.success ? result.number : 0.0;
            }
            float step = float(number) / float(achievement->goalValue) * 100.0f;
            if (step < 0.0f) step = 0.0f;
            const float old = entry.percent;
            if (total != 0.0 || !achievement->progressUnit.empty()) {
                entry.percent = std::max(step, old);
                entry.lastIncrement = entry.percent - old;
                nc().post(AchievementSetProgress{&entry});
            } else {
                entry.percent = old + step;
                entry.lastIncrement = step;
                if (step != 0.0f) {
                    if (!achievement->hidden)
                        nc().post(AchievementIncreaseProgress{&entry});
                    else if (entry.percent >= 100.0f)
                        nc().post(AchievementSetProgress{&entry});
                }
            }
        }
        if (isComplete(achievement)) complete(achievement);
    }
}

void AchievementProgressManager::complete(const AchievementPtr& achievement)
{
    markComplete(achievement);
    const AchievementProgressEntry done{achievement->platformId, 100.0f, 0.0f};
    nc().post(AchievementSetProgress{&done});
    nc().post(AchievementCompleteNote{achievement->id});
    unlockReadyAchievements();
}

void AchievementProgressManager::markComplete(const AchievementPtr& achievement)
{
    completed.insert(achievement->id);
    available.erase(std::remove(available.begin(), available.end(), achievement), available.end());
    progress.erase(achievement);
}

void AchievementProgressManager::unlockReadyAchievements()
{
    for (auto it = locked.begin(); it != locked.end();) {
        if (dependenciesComplete(**it)) {
            available.push_back(*it);
            it = locked.erase(it);
        } else {
            ++it;
        }
    }
}

void AchievementProgressManager::passTime(double seconds)
{
    ensurePlatform();
    const auto& ready = ModelHooks::registry().achievementPlatformReady;
    if (!synced && ready && ready()) syncWithPlatform();
    if (checkInterval < 0.0) return;
    elapsed += seconds;
    if (elapsed > checkInterval) {
        checkCompletions();
        elapsed = 0.0;
    }
}

void AchievementProgressManager::checkCompletions()
{
    if (isRemote()) return;
    for (const AchievementPtr& achievement : getActiveAchievements())
        if (isComplete(achievement)) complete(achievement);
}

void AchievementProgressManager::syncWithPlatform()
{
    if (!EngineController::getInstance().isGameLoaded()) return;
    const AchievementManager& table = AchievementManager::getInstance();
    std::set<AchievementPtr> gathered;
    for (const auto& entry : progress)
        if (table.hasAchievement(entry.first->id)) gathered.insert(entry.first);
    for (const std::string& id : completed)
        if (table.hasAchievement(id)) gathered.insert(table.findAchievement(id));
    const auto& readProgress = ModelHooks::registry().achievementPlatformProgress;
    const JsonMap platform = readProgress ? readProgress() : JsonMap();
    for (const std::string& platformId : platform.getKeys())
        if (table.hasPlatformId(platformId)) gathered.insert(table.findByPlatformId(platformId));

    for (const AchievementPtr& achievement : gathered) {
        const float local = getPercentComplete(achievement);
        const float remote = platform.getFloatOr(achievement->platformId, 0.0f);
        if (local < remote) {
            if (remote >= 100.0f)
                markComplete(achievement);
            else
                getProgress(achievement).percent = remote;
        } else if (local > remote) {
            if (local >= 100.0f) {
                const AchievementProgressEntry done{achievement->platformId, 100.0f, 0.0f};
                nc().post(AchievementSetProgress{&done});
            } else if (local - remote >= 1.0f) {
                nc().post(AchievementSetProgress{&getProgress(achievement)});
            }
        }
    }
    synced = true;
}

void AchievementProgressManager::load(const KestrinMessages::Achievements& msg)
{
    for (const std::string& id : msg.complete()) completed.insert(id);
    const AchievementManager& table = AchievementManager::getInstance();
    for (const auto& pair : msg.progress()) {
        if (completed.count(pair.key()) || !table.hasAchievement(pair.key())) continue;
        const AchievementPtr achievement = table.findAchievement(pair.key());
        if (pair.value() >= 100.0f)
            complete(achievement);
        else
            getProgress(achievement).percent = pair.value();
    }
}

void AchievementProgressManager::save(KestrinMessages::Achievements* msg)
{
    for (const std::string& id : completed) msg->add_complete(id);
    for (const auto& [achievement, entry] : progress) {
        if (entry.percent <= 0.0f) continue;
        auto* pair = msg->add_progress();
        pair->set_key(achievement->id);
        pair->set_value(entry.percent);
    }
}

// The JSON form mirrors the saved one: "complete" (ids) and "progress" (id -> percent).
void AchievementProgressManager::loadJson(const JsonMap& json)
{
    KestrinMessages::Achievements msg;
    for (const std::string& id : json.getStringList("complete")) msg.add_complete(id);
    const JsonMap percents = json.getMap("progress");
    for (const std::string& id : percents.getKeys()) {
        auto* pair = msg.add_progress();
        pair->set_key(id);
        pair->set_value(percents.getFloatOr(id, 0.0f));
    }
    load(msg);
}

JsonMap AchievementProgressManager::saveJson()
{
    JsonMap json;
    JsonArray ids;
    for (const std::string& id : completed) ids.pushBack(id);
    json.setValue("complete", ids);
    JsonMap percents;
    for (const auto& [achievement, entry] : progress)
        if (entry.percent > 0.0f) percents.setFloat(achievement->id, entry.percent);
    json.replaceOrAdd("progress", percents);
    return json;
}

}  // namespace Vrn
