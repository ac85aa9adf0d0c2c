#pragma once
// The saved state of a chest: its configuration id, opening state and loot generator.

#include <cstdint>
#include <string>

#include "save/LootGeneratorRecord.h"

namespace KestrinMessages {
class Chest;
}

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

}  // namespace Vrn
