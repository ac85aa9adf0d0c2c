#pragma once
// The engine's notion of the present moment: the server's time when one has been read, moved
// on by the wall-clock seconds since; the device clock before that. The wall clock can be
// replaced so tests step time by hand.

#include <cstdint>
#include <functional>

namespace Vrn::ServerClock {

using WallClock = std::function<int64_t()>;

// Whole seconds since 1970 on the wall clock.
int64_t wallNow();
// Replaces the wall clock; an empty function restores the system clock.
void setWallClock(WallClock clock);

// Records a server time reading ("UtcTimeStamp") taken now.
void setServerTime(int64_t serverTime);
// Forgets the reading (the device clock serves again).
void clearServerTime();
bool hasServerTime();
int64_t serverTime();
int64_t serverTimeReadAt();

// Server time + seconds since it was read (never less than the reading), or the wall clock.
int64_t now();

}  // namespace Vrn::ServerClock
