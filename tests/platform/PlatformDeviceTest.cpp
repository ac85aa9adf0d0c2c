// This platform's answers to the device questions, as the engine's script functions see them.

#include <gtest/gtest.h>

#include <lua.hpp>

#include "common/Hooks.h"
#include "common/Lua/LuaScriptManager.h"
#include "core/DevicePlatform.h"
#include "core/EngineServices.h"
#include "core/RunInfo.h"
#include "linux/PlatformDevice.h"
#include "linux/PlatformEngineServices.h"
#include "linux/PlatformUtils.h"
#include "support/LogCapture.h"
#include "view/KestrinLuaBindings.h"

using namespace Vrn;

TEST(PlatformDeviceTest, InstalledWithTheApplicationVersionAndAnsweredByScripts)
{
    TestSupport::LogCapture log;
    const EngineServices saved = engineServices();
    PlatformUtils::registerEngineServices();
    EXPECT_EQ(&DevicePlatform::get(), &PlatformUtils::PlatformDevice::getInstance());
    const JsonMap info = PlatformUtils::getDeviceInfo(false);
    ASSERT_FALSE(info.getStringOr("software_version", "").empty());
    EXPECT_EQ(RunInfo::getSoftwareVersion(), info.getStringOr("software_version", ""));

    // No shipped texts.
    const auto savedReader = Hooks::registry().readFile;
    Hooks::registry().readFile = [](std::string& out, std::string_view name) {
        if (name != "EngineLocalData.json" && name != "GameLocalData.json") return false;
        out = "{}";
        return true;
    };
    LuaScriptManager scripts;
    lua_State* L = scripts.m_luaState;
    KestrinLuaBindings::registerFunctions(L);
    const std::string expressions[] = {
        "not isTablet() and not isInstalled('maps')",
        "not (isGoogle() or isAmazon() or isKindleFire() or isDeluxeApp() or isSamsung())",
        "getMarketName() == 'apple'",
        "not isConnectedToGameCenter() and not isGameCenterAvailable()",
        "getGameCenterAchievementProgresss('any') == 0 and not hasCompletedGameCenterAchievement('any')",
        "deviceInfoString('os_type') ~= '' and deviceInfoString('locale') ~= ''",
        "deviceInfoString('software_version') == '" + info.getStringOr("software_version", "") + "'",
        "deviceInfoString('timezone_gmt_offset') == '' and deviceInfoString('idfa') == ''",
        "getLocalPriceDescription('gems') == localString('GAME_PURCHASECONT_IAP_LOADING_PRICE_TEXT')",
    };
    for (const std::string& expression : expressions) {
        const LuaEvalResult result = scripts.evaluateBool(expression);
        EXPECT_EQ(result.success, 1) << expression;
        EXPECT_TRUE(result.boolean) << expression;
        EXPECT_EQ(lua_gettop(L), 0) << expression;
    }

    Hooks::registry().readFile = savedReader;
    DevicePlatform::install(nullptr);
    RunInfo::setSoftwareVersionSource({});
    engineServices() = saved;
}
