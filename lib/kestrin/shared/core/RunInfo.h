#pragma once
// How often the application has been started: in total, for this software version and since
// the last day boundary (08:00 UTC), a random installation number and the streak of days of
// play. Kept in the user defaults under "RunInfo." keys as decimal text.

#include <cstdint>
#include <functional>
#include <string>

namespace Vrn::RunInfo {

// The device information's "software_version" (the platform registers it); "0.1" when empty.
std::string getSoftwareVersion();
void setSoftwareVersionSource(std::function<std::string()> source);

int32_t getInstallId();
// Each counts this start on the first call of the process, then stays fixed.
uint32_t getRunNumber();
uint32_t getRunNumberThisVersion();
int32_t getRunNumberToday();
// Counts this start (once per process through the getters).
void update();

// The engine day: (current time - 28800) / 86400.
int64_t dayNumber(int64_t time);

// Whole days since the streak's start, toward zero (negative when the start lies ahead).
int32_t getDaysRunConsecutively();
// 0 or more than a day away starts a new streak; otherwise the length is recomputed.
void updateDaysRunConsecutively(float secondsAway);

namespace testing {
// Forgets the process values, so the next read counts a new start.
void reset();
}  // namespace testing

}  // namespace Vrn::RunInfo
