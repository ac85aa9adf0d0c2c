#include "ZOActions.h"

#include <iterator>
#include <limits>
#include <sstream>

#include "Hint.h"
#include "HintManager.h"
#include "ScreenActions.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/StringUtils.h"

namespace Vrn::ZOActions {

namespace {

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

// The engine's fatal error, reported at the caller's line.
template <class... Args>
[[noreturn]] void raiseAt(const SourceLocation& where, const char* format, Args... args)
{
    const std::string message = Log::formatAssertion(format, where.file_name(), where.line(), args...);
    Log::raiseAssertion(message, where.file_name(), where.line());
}

template <class T>
T required(const std::pair<T, bool>& parsed, const std::string& piece, const SourceLocation& where)
{
    if (!parsed.second) raiseAt(where, "Invalid conversion from '%s'", piece.c_str());
    return parsed.first;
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
    // The game's own entries first, then each family in turn.
    Table table = {
        {"goToInvestigation", &ScreenActions::goToInvestigation},
        {"goToCharacterUpgrade", &ScreenActions::goToCharacterUpgrade},
    };
    for (Table (*family)() : {&interfaceActions, &cameraActions, &characterActions, &goToScreenActions,
                              &hudDialogueActions, &campusActions, &rewardActions, &goalActions, &combatActions}) {
        Table part = family();
        table.insert(table.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
    }
    return table;
}

void initialize()
{
    mergeTable(gameTable());
    mergeTable(campaignTable());
    // Configured actions that allow hints ask for the first hint of (name, first parameter).
    ActionPerformer::services().performFirstHint = [](const std::string& type,
                                                      const std::string& id) -> std::optional<bool> {
        const HintList hints = HintManager::instance().getHintsForLoot(HintType(type), id, false);
        if (hints.empty()) return std::nullopt;
        return checkedVectorAt(hints, 0, "hints", "0")->go();
    };
}

bool handleAction(const std::string& name, const std::string& argument)
{
    // A "hint..." name is a hint request: the first hint found goes; none found is not handled.
    if (name.compare(0, HintType::Prefix.name().size(), HintType::Prefix.name()) != 0) return false;
    const HintList hints = HintManager::instance().getHintsForLoot(HintType(name), argument, false);
    return !hints.empty() && hints.front()->go();
}

std::vector<std::string> unpackArguments(const std::string& text)
{
    return StringUtils::split(text, kUnitSeparator);
}

std::string packArguments(const std::vector<std::string>& pieces)
{
    const char separator[] = {kUnitSeparator, '\0'};
    return StringUtils::join(pieces, separator);
}

std::vector<std::string> unpackColonList(const std::string& text)
{
    return StringUtils::split(text, ':');
}

JsonMap parseJsonArguments(const std::string& text)
{
    return JsonMap(text);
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

int32_t requireInt32(const std::string& piece, const SourceLocation& where)
{
    return required(parseInt32WithDefault(piece, 0), piece, where);
}

int64_t requireInt(const std::string& piece, const SourceLocation& where)
{
    return required(parseIntWithDefault(piece, 0), piece, where);
}

float requireFloat(const std::string& piece, const SourceLocation& where)
{
    return required(parseFloatWithDefault(piece, 0.0f), piece, where);
}

}  // namespace Vrn::ZOActions
