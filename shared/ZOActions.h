#pragma once
// The game's script actions: the registration of its tables into the engine's action registry,
// the game's action hook (names beginning with "hint" go to the hint source first), and the
// argument conventions every action reads its one text with.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/CheckedAt.h"
#include "common/SourceLocation.h"
#include "core/ActionPerformer.h"

namespace Vrn {
class JsonMap;
}

namespace Vrn::ZOActions {

using Entry = std::pair<std::string, ActionPerformer::ActionFunction>;
using Table = std::vector<Entry>;

// Registration: the game's table, then the campaign table, each merged insert-if-absent (the
// first entry of a name wins, and names already registered keep their action).
void initialize();
void mergeTable(const Table& table);
// The tables as built so far (names whose actions exist).
Table gameTable();
Table campaignTable();

// The families of the game's table, each in its own source file (ZOActions<Family>.cpp).
Table interfaceActions();
Table cameraActions();
Table characterActions();
Table goToScreenActions();
Table hudDialogueActions();
Table campusActions();
Table rewardActions();
Table goalActions();
Table combatActions();

// The game's action hook: a name beginning with "hint" runs the first hint the hint manager
// finds for it; false when there is none (or for any other name).
bool handleAction(const std::string& name, const std::string& argument);

// Argument conventions.
// Pieces separated by the unit separator; every separator ends a piece, the empty text is one
// empty piece.
inline constexpr char kUnitSeparator = '\x1f';
std::vector<std::string> unpackArguments(const std::string& text);
std::string packArguments(const std::vector<std::string>& pieces);
// Pieces separated by ':', by the same rule.
std::vector<std::string> unpackColonList(const std::string& text);
// A JSON object argument. The empty text gives an empty object quietly; a text that is no JSON
// object or array, or is longer than 67,108,864 bytes, gives an empty object and the log line
// "Failed to construct JsonMap from string %s"; an array gives an empty object.
JsonMap parseJsonArguments(const std::string& text);
// Number readers: leading blanks skipped, trailing text ignored; the empty text gives the
// default as a success; no number (or out of range) gives the default as a failure.
std::pair<int32_t, bool> parseInt32WithDefault(const std::string& text, int32_t defaultValue);
std::pair<int64_t, bool> parseIntWithDefault(const std::string& text, int64_t defaultValue);
std::pair<float, bool> parseFloatWithDefault(const std::string& text, float defaultValue);
// The same readers (default 0) for an action that needs the number: a failure is the fatal
// "Invalid conversion from '<piece>'", reported at the caller's line.
int32_t requireInt32(const std::string& piece, const SourceLocation& where = SourceLocation::current());
int64_t requireInt(const std::string& piece, const SourceLocation& where = SourceLocation::current());
float requireFloat(const std::string& piece, const SourceLocation& where = SourceLocation::current());

// The element at the index (the key), else the fatal "Invalid key/index '<indexText>' with value
// '<index>' for container '<container>'", reported at the caller's line. The index text is the
// index expression as the caller writes it ("0", "i+1").
template <class T>
const T& checkedVectorAt(const std::vector<T>& list, size_t index, const char* container, const char* indexText,
                         const SourceLocation& where = SourceLocation::current())
{
    if (index >= list.size())
        raiseInvalidKey(container, indexText, std::to_string(index), where.file_name(), where.line());
    return list[index];
}

template <class Key, class T, class Less>
const T& checkedMapAt(const std::map<Key, T, Less>& map, const std::type_identity_t<Key>& key, const char* container,
                      const char* keyText,
                      const SourceLocation& where = SourceLocation::current())
{
    const auto it = map.find(key);
    if (it != map.end()) return it->second;
    if constexpr (std::is_arithmetic_v<Key>)
        raiseInvalidKey(container, keyText, std::to_string(key), where.file_name(), where.line());
    else
        raiseInvalidKey(container, keyText, std::string(key), where.file_name(), where.line());
}

}  // namespace Vrn::ZOActions
