#include "core/GameInterface.h"

#include "common/DLog.h"
#include "common/Lua/LuaScriptManager.h"
#include "common/Lua/LuaUtils.h"
#include "core/ConfigurationSet.h"
#include "core/EngineController.h"

namespace Vrn {

namespace {
GameInterface* g_instance = nullptr;
}

GameInterface& GameInterface::getInstance()
{
    VRN_ASSERT(g_instance != nullptr, "GameInterface has not yet been constructed");
    return *g_instance;
}

GameInterface::GameInterface()
{
    g_instance = this;
}

GameInterface::~GameInterface()
{
    if (g_instance == this) g_instance = nullptr;
}

void GameInterface::registerLuaBindings()
{
    // The configuration readers of scripts reach these through the foundation's hooks.
    ConfigurationSet::getInstance();
    EngineController::getInstance();
    lua_State* state = LuaScriptManager::getInstance().m_luaState;
    LuaUtils::registerJsonTypes(state);
    LuaUtils::registerConfig(state);
}

}  // namespace Vrn
