#pragma once
// The table of loot drop pools: section "LootDropPool", keyed by "objectId". One per process.

#include "LootDropPool.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class LootDropPoolFactory : public ConfigObjectFactory<LootDropPool, LootDropPoolFactory> {
public:
    static LootDropPoolFactory& instance();

private:
    LootDropPoolFactory() : ConfigObjectFactory("LootDropPool", "objectId") {}
};

}  // namespace Vrn
