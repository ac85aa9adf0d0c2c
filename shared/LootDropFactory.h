#pragma once
// The table of loot drops: section "LootDrop", keyed by "dropId". Records are created on first
// request, shared and never changed afterwards. One per process; the configuration load calls
// reload() right after the loot items.

#include "LootDrop.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class LootDropFactory : public ConfigObjectFactory<LootDrop, LootDropFactory> {
public:
    static LootDropFactory& instance();

private:
    LootDropFactory() : ConfigObjectFactory("LootDrop", "dropId") {}
};

}  // namespace Vrn
