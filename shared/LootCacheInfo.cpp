#include "LootCacheInfo.h"

#include "common/DLog.h"
#include "common/JsonMap.h"

namespace Vrn {

void LootCacheInfo::initFromJson(const JsonMap& json)
{
    BuildingInfo::initFromJson(json);
    capacity = json.getNumberOr("capacity", 0);
    capacityModels.clear();
    const JsonArray models = json.getArrayOr("lootCapacityModels", JsonArray());
    for (std::size_t i = 0; i < models.getSize(); ++i) {
        if (models.getType(i) != JsonValueType::Object) continue;
        const JsonMap entry = models.getMap(i);
        capacityModels.push_back({entry.getFloatOr("percentageCap", 0.0f), entry.getStringOr("model", "")});
    }
    if (capacityModels.empty()) VRN_FAIL("LootCache %s must have capacityToModel mappings defined", id.c_str());
}

}  // namespace Vrn
