#include "LootFactory.h"

namespace Vrn {

LootFactory& LootFactory::instance()
{
    static LootFactory factory;
    return factory;
}

std::vector<LootUse> LootFactory::getLootUses(const std::string& lootId)
{
    // The character unlock goals, upgrade prices and mission objectives that ask for the item
    // join here as those subsystems arrive.
    (void)lootId;
    return {};
}

}  // namespace Vrn
