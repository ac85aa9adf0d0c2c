#pragma once
// A loot dispenser: one record of the table "LootDispenser" (LootDispenserFactory), an ordered
// list of pool collections rolled once each per dispense. The rolls of one use live in a
// separate state (LootDispenserState) that its user owns. Immutable once read.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vrn {

class JsonMap;
class LootDrop;
class LootDropPoolCollection;
class Reward;
struct LootDispenserState;

class LootDispenser {
public:
    void initFromJson(const JsonMap& record);

    // One roll: for each collection, one drop picked by weight with the state's roll for that
    // collection from its first active pool, leaving out excluded drops and drops at their limit.
    // Fatal when the state has no roll for a collection. The state is not changed.
    Reward dispense(const LootDispenserState& state, const std::vector<std::string>& excludedDropIds,
                    std::vector<const LootDrop*>* given = nullptr) const;

    // A state with a roll of 0 for each distinct collection id, then every roll drawn anew.
    void prepare(LootDispenserState& state) const;
    static void reroll(LootDispenserState& state);

    std::string id;
    std::vector<std::shared_ptr<LootDropPoolCollection>> collections;
    std::map<std::string, int64_t> lootLimits;
};

}  // namespace Vrn
