#pragma once
// The saved state of a latcher spawner: its id, one countdown per building with a waiting latcher
// and the ids of every latcher it has placed.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace KestrinMessages {
class ZOLatcherSpawner;
}

namespace Vrn {

struct LatcherSpawnerRecord {
    struct Timer {
        std::string timeRangeId;
        double remaining = 0;  // seconds
    };
    std::string spawnerId;
    std::map<std::string, Timer> timers;  // building id -> countdown
    std::set<std::string> spawnedLatcherIds;

    // Timers by ascending building id, remaining seconds cut toward zero.
    void write(KestrinMessages::ZOLatcherSpawner& out) const;
    // Each timer is clamped into [0, "maxSeconds" of its time range]; a later timer of a building
    // replaces an earlier one. `maxSeconds` gives nothing for an unknown range, whose timer starts
    // at its saved value clamped at 0.
    static LatcherSpawnerRecord read(const KestrinMessages::ZOLatcherSpawner& in,
                                     const std::function<std::optional<double>(const std::string&)>& maxSeconds);
};

}  // namespace Vrn
