#include "model/ModelHooks.h"

#include "common/Hooks.h"
#include "common/JsonMap.h"
#include "common/Tracking.h"

namespace Vrn {

namespace ModelHooks {

Registry& registry()
{
    static Registry instance;
    return instance;
}

}  // namespace ModelHooks

namespace Model {

void trackEvent(const std::string& name, const std::string& object, int64_t quantity, const JsonMap& taxonomy,
                const std::map<std::string, std::string>& fields)
{
    Tracking::EventTracker* tracker = Tracking::tracker();
    if (!tracker) return;
    JsonMap extra;
    for (const auto& [key, value] : fields) extra.setString(key, value);
    tracker->trackEvent(name, object, int(quantity), taxonomy, JsonMap(), extra, JsonMap());
}

namespace {

// Optional "<n>d", "<n>h", "<n>m" parts in that order, then plain seconds.
int64_t parseDurationText(const std::string& text)
{
    const auto& hook = Hooks::registry().parseDuration;
    if (hook) return hook(text);
    int64_t total = 0;
    int64_t number = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            number = number * 10 + (c - '0');
            continue;
        }
        switch (c) {
        case 'd': total += number * 86400; break;
        case 'h': total += number * 3600; break;
        case 'm': total += number * 60; break;
        case ' ': continue;
        default: return 0;
        }
        number = 0;
    }
    return total + number;
}

}  // namespace

int64_t durationOr(const JsonMap& map, const std::string& key, int64_t fallback)
{
    switch (map.getType(key)) {
    case JsonValueType::Integer:
    case JsonValueType::Float: return int64_t(map.getDoubleOr(key, 0.0));
    case JsonValueType::String: return parseDurationText(map.getString(key));
    default: return fallback;
    }
}

}  // namespace Model

}  // namespace Vrn
