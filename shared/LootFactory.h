#pragma once
// The table of loot items: section "LootItem", keyed by "lootId". Every id yields a plain
// LootItem, created on first request and cached until the next reload. One per process; the
// configuration load calls reload() at its step.

#include <vector>

#include "LootItem.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class LootFactory : public ConfigObjectFactory<LootItem, LootFactory> {
public:
    static LootFactory& instance();

    // All ids, in order.
    const std::set<std::string>& allIds() { return getIds(); }

    // Where the local player needs the item now. Characters, recipes and missions add their
    // entries when they exist; until then the list is empty.
    static std::vector<LootUse> getLootUses(const std::string& lootId);

private:
    LootFactory() : ConfigObjectFactory("LootItem", "lootId") {}
};

}  // namespace Vrn
