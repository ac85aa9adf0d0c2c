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

namespace {

// The argument text of an action element: a string as it stands, anything else as JSON text.
std::string argumentText(const JsonArray& element, std::size_t index)
{
    switch (element.getType(index)) {
    case JsonValueType::String: return element.getString(index);
    case JsonValueType::Array: return element.getArray(index).toJsonString();
    case JsonValueType::Object: return element.getMap(index).toJsonString();
    case JsonValueType::Null: return {};
    default: {
        JsonArray single;
        single.pushBack(element.getDoubleOr(index, 0.0));
        std::string text = single.toJsonString();
        return text.size() >= 2 ? text.substr(1, text.size() - 2) : text;
    }
    }
}

}  // namespace

ActionList parseActionList(const JsonArray& list)
{
    ActionList actions;
    for (std::size_t i = 0; i < list.getSize(); ++i) {
        switch (list.getType(i)) {
        case JsonValueType::String: actions.emplace_back(list.getString(i), std::string()); break;
        case JsonValueType::Array: {
            JsonArray element = list.getArray(i);
            if (element.getType(0) != JsonValueType::String) break;
            actions.emplace_back(element.getString(0), element.getSize() > 1 ? argumentText(element, 1) : std::string());
            break;
        }
        default: break;
        }
    }
    return actions;
}

ActionList parseActionStrings(const std::vector<std::string>& texts)
{
    ActionList actions;
    for (const std::string& text : texts) {
        JsonArray wrapper;
        wrapper.pushBack(JsonArray(text));
        for (auto& action : parseActionList(wrapper)) actions.push_back(std::move(action));
    }
    return actions;
}

bool performActions(const ActionList& actions)
{
    if (actions.empty()) return true;
    const auto& hook = ModelHooks::registry().performActions;
    return hook ? hook(actions) : false;
}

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
