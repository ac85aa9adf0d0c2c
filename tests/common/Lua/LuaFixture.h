#pragma once
// A fresh script manager with the bindings registered, the process-wide configuration set
// emptied, and a file cache over temporary directories behind the foundation's hooks.

#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/Hooks.h"
#include "common/JsonMap.h"
#include "common/Lua/LuaScriptManager.h"
#include "common/Lua/LuaUtils.h"
#include "core/ConfigurationSet.h"
#include "core/EngineController.h"
#include "core/FileCacheManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace Vrn::LuaTest {

inline FileCacheManager*& testCache()
{
    static FileCacheManager* cache = nullptr;
    return cache;
}

class LuaFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The configuration set and the engine controller register their hooks once, on first use.
        ConfigurationSet::getInstance().clear();
        EngineController::getInstance();
        m_savedHooks = Hooks::registry();
        auto& hooks = Hooks::registry();
        // The shipped texts the error path localises with.
        m_bundle.write("EngineLocalData.json", "{}");
        m_bundle.write("GameLocalData.json", "{}");
        m_cache = std::make_unique<FileCacheManager>((m_bundle.path()).string(), (m_cached.path()).string());
        testCache() = m_cache.get();
        hooks.fileFullPath = [](std::string_view name) { return testCache()->getFullPath(name); };
        hooks.readFile = [](std::string& out, std::string_view name) { return testCache()->readFile(out, name); };
        hooks.removeFile = [](std::string_view name) { return testCache()->removeFile(name); };
        Error::clearReentrancy();
        Error::setErrorHandler([this](const std::string& title, const std::string& message) {
            m_errors.push_back(title + "|" + message);
        });
        m_manager = std::make_unique<LuaScriptManager>();
        L = m_manager->m_luaState;
        LuaUtils::registerJsonTypes(L);
        LuaUtils::registerConfig(L);
        m_log.clear();
    }

    void TearDown() override
    {
        m_manager.reset();
        Error::setErrorHandler({});
        Error::clearReentrancy();
        ConfigurationSet::getInstance().clear();
        testCache() = nullptr;
        Hooks::registry() = m_savedHooks;
    }

    // Puts a file into the cache directory and makes the cache know it.
    void cacheFile(const std::string& name, const std::string& contents)
    {
        m_cached.write(name, contents);
        m_cache->addCachedFile(name);
    }

    static void setSection(const std::string& name, const std::string& json)
    {
        const JSONNode node = json[0] == '[' ? JsonArray(json).node() : JsonMap(json).node();
        ConfigurationSet::getInstance().setSection(name, node);
    }

    // Runs a chunk that must succeed and returns its single result as a string form.
    std::string run(const std::string& chunk)
    {
        EXPECT_TRUE(m_manager->executeString(chunk)) << chunk;
        std::string out;
        if (lua_gettop(L) >= 1) {
            const char* text = lua_tostring(L, -1);
            out = text ? text : (lua_isboolean(L, -1) ? (lua_toboolean(L, -1) ? "true" : "false") : "nil");
        }
        lua_settop(L, 0);
        return out;
    }

    Hooks::Registry m_savedHooks;
    TestSupport::LogCapture m_log;
    TestSupport::TempDir m_bundle;
    TestSupport::TempDir m_cached;
    std::unique_ptr<FileCacheManager> m_cache;
    std::unique_ptr<LuaScriptManager> m_manager;
    std::vector<std::string> m_errors;
    lua_State* L = nullptr;
};

}  // namespace Vrn::LuaTest
