#pragma once
// What a script run may take of its Lua state: an instruction budget per run, counted by a count
// hook over every thread of the state (the bytes a run allocates count too, so work inside
// library functions is charged), and a cap on the bytes the state holds while a run is
// going, enforced by the state's allocator. Outside runs nothing is refused, so the engine's own
// unprotected calls on the state never fail for memory. Owned by the script manager.

#include <cstddef>
#include <cstdint>

struct lua_State;
struct lua_Debug;

namespace Vrn {

class LuaLimits {
public:
    // The limits, far above what real content needs; 0 turns one off.
    struct Settings {
        // Lua instructions one run may execute (a chunk, a function call or an expression,
        // nested runs included). Over it the run fails with kInstructionsExceeded.
        std::uint64_t maxInstructions = 50'000'000;
        // Bytes the whole state may hold while a run is going. An allocation past it fails and
        // the run with Lua's "not enough memory".
        std::size_t maxMemoryBytes = std::size_t(256) * 1024 * 1024;
    };

    // The start of the message of a run stopped by its instruction budget.
    static constexpr const char* kInstructionsExceeded = "script stopped: more than";

    LuaLimits() = default;
    LuaLimits(const LuaLimits&) = delete;
    LuaLimits& operator=(const LuaLimits&) = delete;

    // State: a new one allocating through the limits (null when Lua cannot make one), or a
    // borrowed one whose allocator is wrapped until release.
    lua_State* newState();
    void attach(lua_State* L);
    // Gives a borrowed state back its own allocator and no hook.
    void release();

    // Settings: take effect from the next allocation and the next run.
    void setSettings(const Settings& settings) { m_settings = settings; }
    const Settings& settings() const { return m_settings; }
    std::size_t usedBytes() const { return m_usedBytes; }

    // One run: the outermost starts the instruction count and switches the memory cap on.
    class Run {
    public:
        explicit Run(LuaLimits& limits);
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        LuaLimits& m_limits;
    };

private:
    static void* allocate(void* self, void* block, std::size_t oldSize, std::size_t newSize);
    static void countHook(lua_State* L, lua_Debug* debug);
    void install();

    Settings m_settings;
    lua_State* m_state = nullptr;
    // The allocator the bytes come from: the C library's (null) or the borrowed state's own.
    void* (*m_inner)(void*, void*, std::size_t, std::size_t) = nullptr;
    void* m_innerData = nullptr;
    std::size_t m_usedBytes = 0;
    std::uint64_t m_executed = 0;
    int m_depth = 0;
    bool m_refused = false;
};

}  // namespace Vrn
