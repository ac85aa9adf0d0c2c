#pragma once
// The table of loot drop pool collections: section "LootDropPoolCollection", keyed by "id". One
// per process.

#include "LootDropPoolCollection.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class LootDropPoolCollectionFactory
    : public ConfigObjectFactory<LootDropPoolCollection, LootDropPoolCollectionFactory> {
public:
    static LootDropPoolCollectionFactory& instance();

private:
    LootDropPoolCollectionFactory() : ConfigObjectFactory("LootDropPoolCollection", "id") {}
};

}  // namespace Vrn
