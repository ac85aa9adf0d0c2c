#pragma once
// The saved slots of a chest lab (its ChestLab building kind), each with its chest.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "save/ChestRecord.h"

namespace KestrinMessages {
class Entity;
}

namespace Vrn {

struct ChestSlotRecord {
    std::string configId;  // the slot's configuration
    bool locked = false;
    int32_t chestsRemaining = 0;
    bool dynamic = false;  // appended at load for a saved slot the configuration lacks
    std::optional<ChestRecord> chest;
};

// The ChestLab building kind.
namespace ChestLabRecord {
void write(const std::vector<ChestSlotRecord>& slots, KestrinMessages::Entity& entity);
// Loads into the configured slots; extra saved slots are appended as dynamic, locked slots. A
// dynamic slot takes the configuration of the slot before it ("dynamicSlot" for the first). A
// saved chest with a non-empty id is made by `makeChest` (which raises for an unknown id) and
// loaded; otherwise the slot's chest stays.
void read(const KestrinMessages::Entity& entity, std::vector<ChestSlotRecord>& slots,
          const std::function<ChestRecord(const std::string& chestId)>& makeChest);
}  // namespace ChestLabRecord

}  // namespace Vrn
