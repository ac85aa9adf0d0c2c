#pragma once
// The rolls of a loot generator: per drop pool collection, one roll per pool, saved truncated to
// whole percent and matched back by id and order.

#include <string>
#include <vector>

namespace KestrinMessages {
class LootGenerator;
}

namespace Vrn {

struct LootGeneratorRecord {
    struct Pool {
        std::string objectId;
        float roll = 0;
    };
    struct Collection {
        std::string id;
        std::vector<Pool> pools;
    };
    std::vector<Collection> collections;  // the generator's order

    void write(KestrinMessages::LootGenerator& out) const;
    // The n-th saved entry of an id goes to the n-th configured entry with it; unmatched entries are
    // skipped. A saved roll of 0 or less draws anew; others load as whole numbers.
    void read(const KestrinMessages::LootGenerator& in);
};

}  // namespace Vrn
