#include "model/Achievement.h"

#include "common/JsonMap.h"
#include "common/Lua/LuaScriptManager.h"
#include "common/StringUtils.h"
#include "core/ConfigurationSet.h"
#include "model/ModelHooks.h"

namespace Vrn {

Achievement::Achievement(const JsonMap& config)
    : id(config.getString("achievement-id")),
      iosId(config.getString("ios-achievement-id")),
      amazonId(config.getString("amazon-achievement-id")),
      googleId(config.getString("google-achievement-id")),
      name(config.getString("name")),
      description(config.getString("description")),
      message(config.getString("message")),
      predicate(config.getString("predicate")),
      totalFunction(config.getString("total-function")),
      dependencies(config.getStringList("dependencies")),
      keys(config.getStringList("keys")),
      goalValue(config.getIntOr("goal-value", 1)),
      progressUnit(config.getString("progress-unit")),
      hidden(config.getBoolOr("hidden", false))
{
    // Members are read in table order: "dependencies" and the rest follow "description".
    platformId.clear();
    StringUtils::unescapeNewlines(description);
}

std::shared_ptr<Achievement> Achievement::create(const JsonMap& config)
{
    return std::make_shared<Achievement>(config);
}

bool Achievement::isVisible() const
{
    if (predicate.empty()) return true;
    const LuaEvalResult result = LuaScriptManager::getInstance().evaluateBool(predicate);
    return result.success && result.boolean;
}

void AchievementManager::load()
{
    achievements.clear();
    byId.clear();
    byPlatformId.clear();
    const JsonArray section = ConfigurationSet::getInstance().getArray("Achievements", true);
    const auto& platformIdOf = ModelHooks::registry().achievementPlatformId;
    for (std::size_t i = 0; i < section.getSize(); ++i) {
        if (section.getType(i) != JsonValueType::Object) continue;
        std::shared_ptr<Achievement> achievement = Achievement::create(section.getMap(i));
        achievement->platformId = platformIdOf ? platformIdOf(*achievement) : achievement->iosId;
        achievements.push_back(achievement);
        byId[achievement->id] = achievement;
        byPlatformId[achievement->platformId] = achievement;
    }
}

std::shared_ptr<Achievement> AchievementManager::findAchievement(const std::string& id) const
{
    auto found = byId.find(id);
    return found == byId.end() ? nullptr : found->second;
}

std::shared_ptr<Achievement> AchievementManager::findByPlatformId(const std::string& platformId) const
{
    auto found = byPlatformId.find(platformId);
    return found == byPlatformId.end() ? nullptr : found->second;
}

}  // namespace Vrn
