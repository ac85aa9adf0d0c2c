#include "LootDropPoolCollection.h"

#include "LootDropPoolFactory.h"
#include "common/JsonMap.h"

namespace Vrn {

void LootDropPoolCollection::initFromJson(const JsonMap& record)
{
    id = record.getStringOr("id", "");
    pools.clear();
    for (const std::string& poolId : record.getStringList("poolIds"))
        pools.push_back(LootDropPoolFactory::instance().getShared(poolId));
}

const LootDropPool* LootDropPoolCollection::firstActivePool() const
{
    for (const auto& pool : pools)
        if (pool->isActive()) return pool.get();
    return nullptr;
}

}  // namespace Vrn
