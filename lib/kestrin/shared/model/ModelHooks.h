#pragma once
// Services the game model calls that live in layers above it or are not built yet (script
// actions, the in-app purchase manager, featured modals, the platform's achievement service).
// Each owner registers its entry at start-up; until then the defaults below serve. Analytics
// events go through the foundation's tracker.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Vrn {

class JsonArray;
class JsonMap;
class Achievement;

// A list of script actions: (action name, argument text).
using ActionList = std::vector<std::pair<std::string, std::string>>;

namespace ModelHooks {

struct Registry {
    // Script actions. Defaults: the list is parsed here; performing handles nothing.
    std::function<bool(const ActionList&)> performActions;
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

// Action lists, analytics and duration values of the model; actions run through the registry.
namespace Model {
// An element is an action name or [name, arguments].
ActionList parseActionList(const JsonArray& list);
// Each text is the JSON array text of one action.
ActionList parseActionStrings(const std::vector<std::string>& texts);
bool performActions(const ActionList& actions);
// An analytics event through the foundation's tracker (dropped while none is registered); the
// fields go out as extra text members.
void trackEvent(const std::string& name, const std::string& object, int64_t quantity, const JsonMap& taxonomy,
                const std::map<std::string, std::string>& fields);
// A time in seconds: a number gives its whole value, a duration text such as "1d2h30m15" its
// seconds; the fallback for a missing member or one of another kind.
int64_t durationOr(const JsonMap& map, const std::string& key, int64_t fallback);
}  // namespace Model

}  // namespace Vrn
