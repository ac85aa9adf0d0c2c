#include "save/LootGeneratorRecord.h"

#include "Torvik.pb.h"
#include "save/SaveValues.h"

namespace Vrn {

void LootGeneratorRecord::write(KestrinMessages::LootGenerator& out) const
{
    for (const auto& collection : collections) {
        auto& saved = *out.add_pool_collections();
        saved.set_collection_id(collection.id);
        for (const auto& pool : collection.pools) {
            auto& entry = *saved.add_pool_rolls();
            entry.set_key(pool.objectId);
            entry.set_value(static_cast<int32_t>(pool.roll));
        }
    }
}

void LootGeneratorRecord::read(const KestrinMessages::LootGenerator& in)
{
    std::vector<bool> collectionLoaded(collections.size(), false);
    for (const auto& saved : in.pool_collections()) {
        for (std::size_t c = 0; c < collections.size(); ++c) {
            if (collectionLoaded[c] || collections[c].id != saved.collection_id()) continue;
            auto& pools = collections[c].pools;
            std::vector<bool> poolLoaded(pools.size(), false);
            for (const auto& entry : saved.pool_rolls()) {
                for (std::size_t p = 0; p < pools.size(); ++p) {
                    if (poolLoaded[p] || pools[p].objectId != entry.key()) continue;
                    pools[p].roll = entry.value() > 0 ? static_cast<float>(entry.value()) : SaveValues::drawRoll();
                    poolLoaded[p] = true;
                    break;
                }
            }
            collectionLoaded[c] = true;
            break;
        }
    }
}

}  // namespace Vrn
