#pragma once
// The table of loot drops: section "LootDrop", keyed by "dropId". Records are created on first
// request, shared and never changed afterwards. One per process; the configuration load calls
// load() right after the loot items.

#include "LootDrop.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class LootDropFactory : public ConfigObjectFactory<LootDrop, LootDropFactory> {
public:
    static LootDropFactory& instance();

    // Reads the drop table again, then the pool, collection and dispenser tables that build on
    // the drops (the generator table joins this step when it exists).
    void load();

    // A record whose object lacks "dropId" takes the id it is filed under.
    LootDrop* createConfig(const std::string& id) override;

private:
    LootDropFactory() : ConfigObjectFactory("LootDrop", "dropId") {}
};

}  // namespace Vrn
