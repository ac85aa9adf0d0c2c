#pragma once
// The table of loot dispensers: section "LootDispenser", keyed by "id". One per process.

#include "LootDispenser.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class LootDispenserFactory : public ConfigObjectFactory<LootDispenser, LootDispenserFactory> {
public:
    static LootDispenserFactory& instance();

private:
    LootDispenserFactory() : ConfigObjectFactory("LootDispenser", "id") {}
};

}  // namespace Vrn
