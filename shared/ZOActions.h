#pragma once
// The game's script actions: the registration of its tables into the engine's action registry,
// the game's action hook (names beginning with "hint" go to the hint source first), and the
// argument conventions every action reads its one text with.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ActionPerformer.h"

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

// The game's action hook: a name beginning with "hint" runs the first hint the hint source
// finds for it; false when there is none (or for any other name).
using Hint = std::pair<std::string, std::string>;  // the hint's go action and its argument
using HintSource = std::function<std::vector<Hint>(const std::string& name, const std::string& argument)>;
void setHintSource(HintSource source);
bool handleAction(const std::string& name, const std::string& argument);

// Argument conventions.
// Pieces separated by the unit separator; every separator ends a piece, the empty text is one
// empty piece.
inline constexpr char kUnitSeparator = '\x1f';
std::vector<std::string> unpackArguments(const std::string& text);
std::string packArguments(const std::vector<std::string>& pieces);
// Number readers: leading blanks skipped, trailing text ignored; the empty text gives the
// default as a success; no number (or out of range) gives the default as a failure.
std::pair<int32_t, bool> parseInt32WithDefault(const std::string& text, int32_t defaultValue);
std::pair<int64_t, bool> parseIntWithDefault(const std::string& text, int64_t defaultValue);
std::pair<float, bool> parseFloatWithDefault(const std::string& text, float defaultValue);

// The piece at the index, else the fatal "Invalid key/index '<indexText>' with value '<index>'
// for container '<container>'".
const std::string& checkedVectorAt(const std::vector<std::string>& list, size_t index, const char* container,
                                   const char* indexText);
const std::string& checkedMapAt(const std::map<std::string, std::string>& map, const std::string& key,
                                const char* container, const char* keyText);

}  // namespace Vrn::ZOActions
