#pragma once
// Services the game model calls that live in other subsystems (the engine controller's
// server-adjusted clock, the script manager, localisation, script actions, analytics, the
// in-app purchase manager, featured modals, the platform's achievement service). Each owner
// registers its entry at start-up; until then the defaults below serve.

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

// The outcome of a script evaluation: whether the script ran, and the value it produced.
template <class T>
struct ScriptResult {
    bool ran = false;
    T value{};
};

// A list of script actions: (action name, argument text).
using ActionList = std::vector<std::pair<std::string, std::string>>;

namespace ModelHooks {

struct Registry {
    // Server-synchronised UTC seconds. Default: the system clock.
    std::function<int64_t()> currentTime;
    // Whether the local player's game has been loaded. Default: false.
    std::function<bool()> isGameLoaded;
    // Script evaluation. Default: the script does not run.
    std::function<ScriptResult<bool>(const std::string&)> evaluateBool;
    std::function<ScriptResult<double>(const std::string&)> evaluateNumber;
    // The localized text of a token. Default: the token itself.
    std::function<std::string(const std::string&)> localize;
    // Script actions. Defaults: the list is parsed here; performing handles nothing.
    std::function<bool(const ActionList&)> performActions;
    // Analytics: event name, object, quantity, taxonomy, extra text fields. Default: nothing.
    std::function<void(const std::string&, const std::string&, int64_t, const JsonMap&,
                       const std::map<std::string, std::string>&)>
        trackEvent;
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

// Calls through the registry, with the defaults above.
namespace Model {
int64_t currentTime();
bool isGameLoaded();
ScriptResult<bool> evaluateBool(const std::string& script);
ScriptResult<double> evaluateNumber(const std::string& script);
std::string localize(const std::string& token);
// An element is an action name or [name, arguments].
ActionList parseActionList(const JsonArray& list);
// Each text is the JSON array text of one action.
ActionList parseActionStrings(const std::vector<std::string>& texts);
bool performActions(const ActionList& actions);
void trackEvent(const std::string& name, const std::string& object, int64_t quantity, const JsonMap& taxonomy,
                const std::map<std::string, std::string>& fields);
// {"kingdom", "phylum", "class", "order", "family", "genus"} from the six texts in that order.
// A time in seconds: a number gives its whole value, a duration text such as "1d2h30m15" its
// seconds; the fallback for a missing member or one of another kind.
int64_t durationOr(const JsonMap& map, const std::string& key, int64_t fallback);
JsonMap taxonomyFields(const std::string& kingdom, const std::string& phylum, const std::string& klass,
                       const std::string& order, const std::string& family, const std::string& genus);
}  // namespace Model

}  // namespace Vrn
