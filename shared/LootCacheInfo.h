#pragma once
// The loot cache's record for one upgrade level: the building keys, how many non-quest loot
// items fit ("capacity") and the model shown up to each fill percentage ("lootCapacityModels",
// in configuration order).

#include <cstdint>
#include <string>
#include <vector>

#include "BuildingInfo.h"

namespace Vrn {

class LootCacheInfo : public BuildingInfo {
public:
    // One fill threshold (percent, inclusive) and the model shown up to it.
    struct CapacityModel {
        float percentageCap = 0.0f;
        std::string model;
    };

    // The building keys, then the loot cache's; fatal without a capacity model.
    void initFromJson(const JsonMap& json) override;

    int64_t capacity = 0;
    std::vector<CapacityModel> capacityModels;
};

}  // namespace Vrn
