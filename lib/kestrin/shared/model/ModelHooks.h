#pragma once
// Services the game model calls that live in layers above it or are not built yet (the in-app
// purchase manager, featured modals, the platform's achievement service).
// Each owner registers its entry at start-up; until then the defaults below serve. Analytics
// events go through the foundation's tracker.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace Vrn {

class JsonMap;
class Achievement;

namespace ModelHooks {

struct Registry {
    // The in-app purchase manager's level-dependent products. Default: nothing.
    std::function<void(int)> applyPlayerLevel;
    // The featured-modal manager's share of the player's frame time. Default: nothing.
    std::function<void(double)> featuredModalsPassTime;
    // The platform's achievement service. Defaults: platform id "ios-achievement-id", never
    // ready, no progress.
    std::function<void()> ensureAchievementPlatform;
    std::function<std::string(const Achievement&)> achievementPlatformId;
    std::function<bool()> achievementPlatformReady;
    std::function<JsonMap()> achievementPlatformProgress;
};

// The process-wide registry. Set entries during start-up, on the main thread.
Registry& registry();

}  // namespace ModelHooks

// Analytics and duration values of the model.
namespace Model {
// An analytics event through the foundation's tracker (dropped while none is registered); the
// fields go out as extra text members.
void trackEvent(const std::string& name, const std::string& object, int64_t quantity, const JsonMap& taxonomy,
                const std::map<std::string, std::string>& fields);
// A time in seconds: a number gives its whole value, a duration text such as "1d2h30m15" its
// seconds; the fallback for a missing member or one of another kind.
int64_t durationOr(const JsonMap& map, const std::string& key, int64_t fallback);
}  // namespace Model

}  // namespace Vrn
