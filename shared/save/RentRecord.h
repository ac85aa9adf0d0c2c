#pragma once
// The saved state of a rent building: its rent (timers, drop roll, queued payouts, payout count
// of a "maxDrop" rent) and the latcher clinging to it.

#include <optional>
#include <string>

namespace KestrinMessages {
class Entity;
class Rent;
}  // namespace KestrinMessages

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

// The latcher of a rent building: id and state (0 waiting, 1 active).
struct LatcherRecord {
    std::string latcherId;
    int32_t state = 0;
};

// The RentBuilding level: the rent always, the latcher only while one is attached.
struct RentBuildingRecord {
    RentRecord rent;
    std::optional<LatcherRecord> latcher;

    void write(KestrinMessages::Entity& entity) const;
    // The rent is read when field 1 is present (else `current` is kept), the latcher when field 2 is.
    static RentBuildingRecord read(const KestrinMessages::Entity& entity, const RentRecord::Config& config,
                                   const RentRecord& current);
};

}  // namespace Vrn
