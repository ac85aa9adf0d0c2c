#include "ZOActions.h"

#include <limits>
#include <sstream>

#include "common/DLog.h"
#include "common/StringUtils.h"

namespace Vrn::ZOActions {

namespace {

HintSource& hintSource()
{
    static HintSource source;
    return source;
}

template <class T>
std::pair<T, bool> extract(const std::string& text, T defaultValue)
{
    if (text.empty()) return {defaultValue, true};
    std::istringstream in(text);
    T value{};
    in >> value;
    if (in.fail()) return {defaultValue, false};
    return {value, true};
}

[[noreturn]] void raiseInvalidKey(const char* indexText, const std::string& value, const char* container)
{
    VRN_FAIL("Invalid key/index '%s' with value '%s' for container '%s'", indexText, value.c_str(), container);
}

}  // namespace

void mergeTable(const Table& table)
{
    ActionPerformer::ActionMap local;
    for (const auto& [name, action] : table) local.emplace(name, action);
    ActionPerformer::addActions(local);
}

Table gameTable()
{
    // The game's actions join this table as their families are built.
    return {};
}

Table campaignTable()
{
    return {};
}

void initialize()
{
    mergeTable(gameTable());
    mergeTable(campaignTable());
}

void setHintSource(HintSource source)
{
    hintSource() = std::move(source);
}

bool handleAction(const std::string& name, const std::string& argument)
{
    if (name.compare(0, 4, "hint") != 0 || name.size() < 4) return false;
    if (!hintSource()) return false;
    const std::vector<Hint> hints = hintSource()(name, argument);
    if (hints.empty()) return false;
    return ActionPerformer::performAction(hints.front().first, hints.front().second);
}

std::vector<std::string> unpackArguments(const std::string& text)
{
    return StringUtils::split(text, kUnitSeparator);
}

std::string packArguments(const std::vector<std::string>& pieces)
{
    std::string out;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i) out += kUnitSeparator;
        out += pieces[i];
    }
    return out;
}

std::pair<int32_t, bool> parseInt32WithDefault(const std::string& text, int32_t defaultValue)
{
    const auto [value, ok] = extract<int64_t>(text, defaultValue);
    if (!ok || value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return {defaultValue, false};
    return {static_cast<int32_t>(value), true};
}

std::pair<int64_t, bool> parseIntWithDefault(const std::string& text, int64_t defaultValue)
{
    return extract<int64_t>(text, defaultValue);
}

std::pair<float, bool> parseFloatWithDefault(const std::string& text, float defaultValue)
{
    return extract<float>(text, defaultValue);
}

const std::string& checkedVectorAt(const std::vector<std::string>& list, size_t index, const char* container,
                                   const char* indexText)
{
    if (index >= list.size()) raiseInvalidKey(indexText, std::to_string(index), container);
    return list[index];
}

const std::string& checkedMapAt(const std::map<std::string, std::string>& map, const std::string& key,
                                const char* container, const char* keyText)
{
    const auto it = map.find(key);
    if (it == map.end()) raiseInvalidKey(keyText, key, container);
    return it->second;
}

}  // namespace Vrn::ZOActions
