#pragma once
// An inventory category of loot items: one record of the table "LootCategory"
// (LootCategoryFactory), a tab of the loot inventory.

#include <cstdint>
#include <string>

#include "common/Localization/LocalDataManager.h"

namespace Vrn {

class JsonMap;

struct LootCategory {
    // Reads "categoryId", "order", "name", "default", "start".
    void initFromJson(const JsonMap& record);

    std::string categoryId;
    int64_t order = 0;
    LocalizedText name;
    // The category listing every item the inventory shows.
    bool isDefault = false;
    // The category the inventory opens on.
    bool start = false;
};

}  // namespace Vrn
