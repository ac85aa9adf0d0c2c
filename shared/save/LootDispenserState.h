#pragma once
// The saved state of one loot dispenser: a roll per loot collection, ten backup rolls and the
// drop counts per loot id.

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace KestrinMessages {
class LootDispenserSaver;
}

namespace Vrn {

struct LootDispenserState {
    static constexpr std::size_t kBackupRolls = 10;

    std::map<std::string, float> rolls;
    std::array<float, kBackupRolls> backupRolls{};
    std::map<std::string, int64_t> dropCounts;

    // A fresh state: empty maps and ten backup rolls drawn in [0, 100).
    static LootDispenserState fresh();

    // Maps in ascending key order, the ten backup rolls in order.
    void save(KestrinMessages::LootDispenserSaver& out) const;
    // Loads into this state: the first entry of a key wins, at most ten backup rolls replace the
    // drawn ones in order (the rest stay random).
    void load(const KestrinMessages::LootDispenserSaver& in);
};

}  // namespace Vrn
