#pragma once
// The saved rent of a rent building: timers, drop roll, queued payouts and the payout count of a
// "maxDrop" rent.

#include <cstdint>
#include <optional>

namespace KestrinMessages {
class Rent;
}

namespace Vrn {

struct RentRecord {
    double intervalRemaining = 0;    // seconds
    double expirationRemaining = 0;  // seconds
    float dropRoll = 0;
    int32_t queuedCollections = 0;
    std::optional<int64_t> dropCount;  // set for a rent limited to "maxDrop" payouts

    // Fields 1, 2, 3 and 5 always (timers cut toward zero), 4 only for a "maxDrop" rent.
    void write(KestrinMessages::Rent& out) const;

    struct Config {
        double interval = 0;
        double expirationTime = 0;
        bool maxDrop = false;
    };
    // Timers clamped into their periods; queued payouts from field 5, or else 1 when the clamped
    // interval is 0; a saved roll kept, a missing one drawn anew.
    static RentRecord read(const KestrinMessages::Rent& in, const Config& config);
};

}  // namespace Vrn
