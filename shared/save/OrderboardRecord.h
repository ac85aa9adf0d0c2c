#pragma once
// The saved crates of the order board (its Orderboard building kind).

#include <optional>
#include <vector>

#include "save/CrateRecord.h"

namespace KestrinMessages {
class Entity;
}

namespace Vrn {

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
