#pragma once
// The loot lines of a price for screens that list requirements: per loot entry its item, the
// count asked and the count the local player holds. Bound to a price it does not own; the lines
// are rebuilt on refresh. A line keeps the item's id and looks the record up when asked, so a
// re-read loot table never leaves it pointing at a dropped record.

#include <cstdint>
#include <string>
#include <vector>

#include "model/WalletPrice.h"

namespace Vrn {

class LootItem;
class Price;

class RequirementsCache {
public:
    struct Entry {
        std::string lootId;
        int64_t needed = 0;
        int64_t owned = 0;

        // The item's current record (fatal for an id the loot table lacks).
        const LootItem* lootItem() const;
    };

    explicit RequirementsCache(const Price* price = nullptr) : m_price(price) {}

    // Rebuilds the lines; none without a price or without a local player.
    void refresh();
    // Premium for what the lines lack (needed − owned, never below 0), priced by the price's loot.
    WalletPrice getMissingPremiumCost() const;

    const std::vector<Entry>& entries() const { return m_entries; }
    const Price* price() const { return m_price; }

private:
    std::vector<Entry> m_entries;
    const Price* m_price = nullptr;
};

}  // namespace Vrn
