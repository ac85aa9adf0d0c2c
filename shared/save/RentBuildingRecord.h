#pragma once
// The RentBuilding level of a rent building's entity record: its rent and the latcher clinging to it.

#include <cstdint>
#include <optional>
#include <string>

#include "save/RentRecord.h"

namespace KestrinMessages {
class Entity;
}

namespace Vrn {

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
