// The engine's script functions that write and read texts: a short number with the localized
// word of its size, a localized token, the text typed into a field of the top screen, and a
// whole number read from a text.

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "common/DLog.h"
#include "common/Localization/LocalDataManager.h"
#include "common/StringUtils.h"
#include "view/KestrinLuaFunctions.h"
#include "view/NumberAbbreviation.h"
#include "view/TextField.h"
#include "view/View.h"
#include "view/ViewController.h"
#include "view/ViewControllerManager.h"

namespace Vrn::KestrinLuaBindings {

namespace {

using namespace LuaCallFrame;

// The most digits to keep: a negative or NaN maximum keeps none beyond the leading group.
uint64_t maximumDigits(double maximum)
{
    if (!(maximum > 0)) return 0;
    if (maximum >= 18446744073709551616.0) return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(maximum);
}

// Depth first, each child tested before its own descendants.
const TextField* findTextField(sg::Node* node, const std::string& name)
{
    for (sg::Node* child : node->getChildNodes()) {
        const auto* field = dynamic_cast<const TextField*>(child);
        if (field && field->getAugmentedName() == name) return field;
        if (const TextField* found = findTextField(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

int a_formatNumber(lua_State* L)
{
    if (!expectCount(L, kSource, "formatNumber", 2)) return 1;
    const auto value = static_cast<int64_t>(wholeNumber(lua_tonumber(L, 1)));
    return pushText(L, formatAbbreviatedNumber(static_cast<uint64_t>(value), maximumDigits(lua_tonumber(L, 2))));
}

int a_textFieldString(lua_State* L)
{
    if (!expectCount(L, kSource, "textFieldString", 1)) return 1;
    const std::shared_ptr<ViewController> top = ViewControllerManager::getInstance().getTopViewController();
    View* view = top ? top->getView() : nullptr;
    const TextField* field = view ? findTextField(view, text(L, 1)) : nullptr;
    return pushText(L, field ? field->getText() : std::string());
}

int a_stringToInt(lua_State* L)
{
    if (!expectCount(L, kSource, "stringToInt", 1)) return 1;
    const std::string value = text(L, 1);
    if (value.empty()) return pushNumber(L, -1);
    const std::optional<int32_t> number = parseIntWithDefault(value, 0);
    // A text that does not start with a 32-bit number fails the evaluation.
    if (!number) VRN_FAIL("Invalid conversion from '%s'", value.c_str());
    return pushNumber(L, *number);
}

int a_localString(lua_State* L)
{
    if (!expectCount(L, kSource, "localString", 1)) return 1;
    return pushText(L, LocalDataManager::getInstance().localize(text(L, 1)));
}

}  // namespace Vrn::KestrinLuaBindings
