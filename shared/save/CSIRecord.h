#pragma once
// The saved state of the investigation manager: one record per configured slot, the characters
// out on investigations and the completion counts per investigation set.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "save/LootDispenserState.h"

namespace KestrinMessages {
class CSIManager;
}

namespace Vrn {

struct CSISlotRecord {
    std::string slotId;  // the slot's "objectId"
    int64_t currentPool = -1;
    int64_t poolPosition = 0;
    std::string investigationId;
    LootDispenserState dispenser = LootDispenserState::fresh();
};

struct CSIRecord {
    std::vector<CSISlotRecord> slots;                               // configuration order
    std::map<std::string, std::string> characterInvestigations;     // character id -> investigation id
    std::map<std::string, std::map<std::string, int32_t>> completed;  // set id -> slot id -> count

    // Field 3 is never set.
    void write(KestrinMessages::CSIManager& out) const;
    // Loads into the configured slots (this record's `slots`, as created): records are matched by
    // slot id, a later duplicate winning; records of unknown slots are ignored. A later character
    // entry wins; within the counts the first entry of a slot and the first of a set win.
    void read(const KestrinMessages::CSIManager& in);
};

}  // namespace Vrn
