#include "core/ServerClock.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace Vrn::ServerClock {
namespace {

struct State {
    std::mutex mutex;
    WallClock wall;
    bool hasServerTime = false;
    int64_t serverTime = 0;
    int64_t readAt = 0;
};

State& state()
{
    static State s;
    return s;
}

}  // namespace

int64_t wallNow()
{
    WallClock clock;
    {
        std::lock_guard lock(state().mutex);
        clock = state().wall;
    }
    if (clock) return clock();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void setWallClock(WallClock clock)
{
    std::lock_guard lock(state().mutex);
    state().wall = std::move(clock);
}

void setServerTime(int64_t serverTime)
{
    const int64_t at = wallNow();
    std::lock_guard lock(state().mutex);
    state().hasServerTime = true;
    state().serverTime = serverTime;
    state().readAt = at;
}

void clearServerTime()
{
    std::lock_guard lock(state().mutex);
    state().hasServerTime = false;
    state().serverTime = 0;
    state().readAt = 0;
}

bool hasServerTime()
{
    std::lock_guard lock(state().mutex);
    return state().hasServerTime;
}

int64_t serverTime()
{
    std::lock_guard lock(state().mutex);
    return state().serverTime;
}

int64_t serverTimeReadAt()
{
    std::lock_guard lock(state().mutex);
    return state().readAt;
}

int64_t now()
{
    const int64_t wall = wallNow();
    std::lock_guard lock(state().mutex);
    if (!state().hasServerTime) return wall;
    const int64_t elapsed = wall - state().readAt;
    return state().serverTime + (elapsed > 0 ? elapsed : 0);
}

}  // namespace Vrn::ServerClock
