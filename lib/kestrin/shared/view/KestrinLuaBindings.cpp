#include "view/KestrinLuaBindings.h"

#include <sys/random.h>

#include <cmath>
#include <ctime>

#include "common/DLog.h"
#include "common/Localization/LocalDataManager.h"
#include "common/StringUtils.h"
#include "common/Version.h"
#include "core/ConfigurationSet.h"
#include "core/EngineController.h"
#include "core/RunInfo.h"
#include "model/Player.h"
#include "view/KestrinViewBindings.h"
#include "view/LuaCallFrame.h"
#include "view/NumberAbbreviation.h"
#include "view/TextField.h"
#include "view/View.h"
#include "view/ViewController.h"
#include "view/ViewControllerManager.h"

namespace Vrn::KestrinLuaBindings {

namespace {

constexpr std::string_view kSource = LuaCallFrame::kEngineSource;

int a_configString(lua_State* L)
{
    if (!LuaCallFrame::expectCount(L, kSource, "configString", 1)) return 1;
    return LuaCallFrame::pushText(L, ConfigurationSet::getInstance().getStringAtPath(LuaCallFrame::text(L, 1), ""));
}

int a_configInt(lua_State* L)
{
    if (!LuaCallFrame::expectCount(L, kSource, "configInt", 1)) return 1;
    return LuaCallFrame::pushNumber(
        L, static_cast<double>(ConfigurationSet::getInstance().getIntAtPath(LuaCallFrame::text(L, 1), 0)));
}

int a_configBool(lua_State* L)
{
    if (!LuaCallFrame::expectCount(L, kSource, "configBool", 1)) return 1;
    return LuaCallFrame::pushBoolean(L, ConfigurationSet::getInstance().getBoolAtPath(LuaCallFrame::text(L, 1), false));
}

int a_daysSinceInstall(lua_State* L)
{
    const JsonMap server = ConfigurationSet::getInstance().getMap("Server", true);
    return LuaCallFrame::pushNumber(L, static_cast<double>(server.getInt64Or("DaysSinceInstall", 0)));
}

int a_dayOfWeekIs(lua_State* L)
{
    const long long day = LuaCallFrame::wholeNumber(L, 1);
    const time_t now = static_cast<time_t>(EngineController::getInstance().getCurrentTime());
    std::tm parts{};
    gmtime_r(&now, &parts);
    return LuaCallFrame::pushBoolean(L, day == parts.tm_wday);
}

int a_level(lua_State* L)
{
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    return LuaCallFrame::pushNumber(L, player ? std::floor(player->getLevel()) : 0.0);
}

int a_walletSize(lua_State* L)
{
    if (!LuaCallFrame::expectCount(L, kSource, "walletSize", 1)) return 1;
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    if (!player) VRN_FAIL("walletSize without a current player");
    const WalletPrice balance = player->getWallet().getBalance();
    return LuaCallFrame::pushNumber(L, static_cast<double>(balance.getAmount(LuaCallFrame::text(L, 1))));
}

int a_daysRunConsecutively(lua_State* L)
{
    return LuaCallFrame::pushNumber(L, RunInfo::getDaysRunConsecutively());
}

int a_runNumberToday(lua_State* L)
{
    if (!LuaCallFrame::expectCount(L, kSource, "runNumberToday", 0)) return 1;
    return LuaCallFrame::pushNumber(L, RunInfo::getRunNumberToday());
}

int a_isVersionAtLeast(lua_State* L)
{
    // The application's version is fixed on the first call.
    static const Version application(RunInfo::getSoftwareVersion());
    const Version wanted(LuaCallFrame::text(L, 1));
    return LuaCallFrame::pushBoolean(L, Version::compare(application, wanted) >= 0);
}

int a_hasPlayed(lua_State* L)
{
    if (!LuaCallFrame::expectCount(L, kSource, "hasPlayed", 1)) return 1;
    // A missing or empty section is fatal: the evaluation fails.
    const JsonMap states = ConfigurationSet::getInstance().getMap("QuillfenGameStates");
    return LuaCallFrame::pushBoolean(L, !states.getMap(LuaCallFrame::text(L, 1)).isEmpty());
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

int a_textFieldString(lua_State* L)
{
    if (!LuaCallFrame::expectCount(L, kSource, "textFieldString", 1)) return 1;
    const std::shared_ptr<ViewController> top = ViewControllerManager::getInstance().getTopViewController();
    View* view = top ? top->getView() : nullptr;
    const TextField* field = view ? findTextField(view, LuaCallFrame::text(L, 1)) : nullptr;
    return LuaCallFrame::pushText(L, field ? field->getText() : std::string());
}

int a_random(lua_State* L)
{
    uint32_t value = 0;
    if (getrandom(&value, sizeof value, 0) != static_cast<ssize_t>(sizeof value)) value = 0;
    return LuaCallFrame::pushNumber(L, static_cast<double>(static_cast<float>(value) * std::ldexp(1.0f, -32)));
}

int a_formatNumber(lua_State* L)
{
    if (!LuaCallFrame::expectCount(L, kSource, "formatNumber", 2)) return 1;
    const double value = LuaCallFrame::number(L, 1);
    const double maximum = LuaCallFrame::number(L, 2);
    const auto whole = static_cast<int64_t>(value);
    const uint64_t digits = maximum < 0 ? 0 : static_cast<uint64_t>(maximum);
    return LuaCallFrame::pushText(L, formatAbbreviatedNumber(static_cast<uint64_t>(whole), digits));
}

int a_stringToInt(lua_State* L)
{
    if (!LuaCallFrame::expectCount(L, kSource, "stringToInt", 1)) return 1;
    const std::string text = LuaCallFrame::text(L, 1);
    if (text.empty()) return LuaCallFrame::pushNumber(L, -1);
    const std::optional<int32_t> value = parseIntWithDefault(text, 0);
    if (!value) VRN_FAIL("Invalid conversion from '%s'", text.c_str());
    return LuaCallFrame::pushNumber(L, *value);
}

int a_localString(lua_State* L)
{
    if (!LuaCallFrame::expectCount(L, kSource, "localString", 1)) return 1;
    return LuaCallFrame::pushText(L, LocalDataManager::getInstance().localize(LuaCallFrame::text(L, 1)));
}

}  // namespace

void registerFunctions(lua_State* L)
{
    using LuaCallFrame::registerFunction;
    registerFunction<a_level>(L, "level");
    registerFunction<a_walletSize>(L, "walletSize");
    registerFunction<a_daysSinceInstall>(L, "daysSinceInstall");
    registerFunction<a_dayOfWeekIs>(L, "dayOfWeekIs");
    registerFunction<a_isVersionAtLeast>(L, "isVersionAtLeast");
    registerFunction<a_runNumberToday>(L, "runNumberToday");
    registerFunction<a_daysRunConsecutively>(L, "daysRunConsecutively");
    registerFunction<a_random>(L, "random");
    registerFunction<a_hasPlayed>(L, "hasPlayed");
    registerFunction<a_configString>(L, "configString");
    registerFunction<a_configInt>(L, "configInt");
    registerFunction<a_configBool>(L, "configBool");
    registerFunction<a_formatNumber>(L, "formatNumber");
    registerFunction<a_stringToInt>(L, "stringToInt");
    registerFunction<a_textFieldString>(L, "textFieldString");
    registerFunction<a_localString>(L, "localString");
    registerViewBindings(L);
}

}  // namespace Vrn::KestrinLuaBindings
