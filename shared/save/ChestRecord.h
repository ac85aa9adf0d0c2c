#pragma once
// The saved state of chests, the chest lab's slots and the order board's crates.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "save/LootGeneratorRecord.h"
#include "save/RewardRecord.h"

namespace KestrinMessages {
class Chest;
class Entity;
}  // namespace KestrinMessages

namespace Vrn {

struct ChestRecord {
    enum State { Closed = 0, Opening = 1, Opened = 2 };
    std::string chestId;
    int64_t state = Closed;
    double openTimeRemaining = 0;
    LootGeneratorRecord generator;

    // Id and state always, the remaining time only while opening, the generator always.
    void write(KestrinMessages::Chest& out) const;
    // Loads into this chest (made from its configuration): the remaining time only in state 1.
    void read(const KestrinMessages::Chest& in);
};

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

// The Orderboard building kind: crates of the three slots, then the queue.
struct OrderboardRecord {
    struct Crate {
        int state = 1;
        CrateRecord record;
    };
    static constexpr std::size_t kSlots = 3;
    std::vector<std::optional<Crate>> slots = std::vector<std::optional<Crate>>(kSlots);
    std::vector<Crate> queue;

    // Crates in slot states 0, 5 and 6 are not saved; the queue follows the slots.
    void write(KestrinMessages::Entity& entity) const;
    // The first three saved crates take the slots in state 3, the rest queue in state 1. A slot for
    // which no crate is left keeps what it held.
    void read(const KestrinMessages::Entity& entity);
};

}  // namespace Vrn
