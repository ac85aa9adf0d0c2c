#include "common/Lua/LuaLimits.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <lua.hpp>

namespace Vrn {

namespace {

// Instructions between two calls of the count hook: the budget's granularity.
constexpr int kHookStep = 1000;

// Work done inside library functions (string.rep, concatenation, table growth) runs no Lua
// instructions; it is charged to the budget by the bytes it allocates, one instruction per
// this many bytes.
constexpr std::size_t kBytesPerInstruction = 16;

// The registry key of the limits, so the hook finds them from any thread of the state.
char registryKey;

LuaLimits* limitsOf(lua_State* L)
{
    lua_pushlightuserdata(L, &registryKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* limits = static_cast<LuaLimits*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return limits;
}

}  // namespace

lua_State* LuaLimits::newState()
{
    m_inner = nullptr;
    m_innerData = nullptr;
    m_usedBytes = 0;
    m_state = lua_newstate(&LuaLimits::allocate, this);
    if (m_state) install();
    return m_state;
}

void LuaLimits::attach(lua_State* L)
{
    m_inner = lua_getallocf(L, &m_innerData);
    // The bytes the state holds already, so that their release balances the count.
    m_usedBytes = std::size_t(lua_gc(L, LUA_GCCOUNT, 0)) * 1024 + std::size_t(lua_gc(L, LUA_GCCOUNTB, 0));
    m_state = L;
    lua_setallocf(L, &LuaLimits::allocate, this);
    install();
}

void LuaLimits::install()
{
    lua_pushlightuserdata(m_state, &registryKey);
    lua_pushlightuserdata(m_state, this);
    lua_rawset(m_state, LUA_REGISTRYINDEX);
    // Threads made later copy the hook of the thread that makes them.
    lua_sethook(m_state, &LuaLimits::countHook, LUA_MASKCOUNT, kHookStep);
}

void LuaLimits::release()
{
    if (!m_state) return;
    lua_sethook(m_state, nullptr, 0, 0);
    lua_pushlightuserdata(m_state, &registryKey);
    lua_pushnil(m_state);
    lua_rawset(m_state, LUA_REGISTRYINDEX);
    if (m_inner) lua_setallocf(m_state, m_inner, m_innerData);
    m_state = nullptr;
}

void* LuaLimits::allocate(void* data, void* block, std::size_t oldSize, std::size_t newSize)
{
    auto& self = *static_cast<LuaLimits*>(data);
    const std::size_t held = block ? oldSize : 0;
    if (newSize > held && self.m_depth > 0 && self.m_settings.maxMemoryBytes != 0 &&
        newSize - held > self.m_settings.maxMemoryBytes - std::min(self.m_usedBytes, self.m_settings.maxMemoryBytes)) {
        self.m_refused = true;
        return nullptr;
    }
    void* result;
    if (self.m_inner) {
        result = self.m_inner(self.m_innerData, block, oldSize, newSize);
    } else if (newSize == 0) {
        std::free(block);
        result = nullptr;
    } else {
        result = std::realloc(block, newSize);
    }
    if (result || newSize == 0) self.m_usedBytes = (self.m_usedBytes > held ? self.m_usedBytes - held : 0) + newSize;
    if (result && newSize > held && self.m_depth > 0) {
        self.m_executed += (newSize - held) / kBytesPerInstruction;
        // Over budget: the next instruction checks, not the end of the hook's step.
        if (self.m_settings.maxInstructions != 0 && self.m_executed > self.m_settings.maxInstructions && self.m_state)
            lua_sethook(self.m_state, &LuaLimits::countHook, LUA_MASKCOUNT, 1);
    }
    return result;
}

void LuaLimits::countHook(lua_State* L, lua_Debug*)
{
    LuaLimits* self = limitsOf(L);
    if (!self || self->m_depth == 0 || self->m_settings.maxInstructions == 0) return;
    self->m_executed += std::uint64_t(lua_gethookcount(L));
    if (self->m_executed <= self->m_settings.maxInstructions) return;
    // Every further instruction of this thread fails too, so a pcall in a loop cannot go on.
    lua_sethook(L, &LuaLimits::countHook, LUA_MASKCOUNT, 1);
    char message[96];
    std::snprintf(message, sizeof message, "%s %llu instructions", kInstructionsExceeded,
                  static_cast<unsigned long long>(self->m_settings.maxInstructions));
    luaL_where(L, 0);  // the running function: in a hook, level 0
    lua_pushstring(L, message);
    lua_concat(L, 2);
    lua_error(L);
}

LuaLimits::Run::Run(LuaLimits& limits) : m_limits(limits)
{
    if (m_limits.m_depth++ == 0) m_limits.m_executed = 0;
}

LuaLimits::Run::~Run()
{
    if (--m_limits.m_depth != 0 || !m_limits.m_state) return;
    lua_sethook(m_limits.m_state, &LuaLimits::countHook, LUA_MASKCOUNT, kHookStep);
    if (m_limits.m_refused) {
        // What the stopped run left unreachable goes now, with the cap off.
        m_limits.m_refused = false;
        lua_gc(m_limits.m_state, LUA_GCCOLLECT, 0);
    }
}

}  // namespace Vrn
