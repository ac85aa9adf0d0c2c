#pragma once
// The table of loot categories: section "LootCategory", keyed by "categoryId". Records are
// created on first request and cached until the next reload. One per process.

#include "LootCategory.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class LootCategoryFactory : public ConfigObjectFactory<LootCategory, LootCategoryFactory> {
public:
    static LootCategoryFactory& instance();

private:
    LootCategoryFactory() : ConfigObjectFactory("LootCategory", "categoryId") {}
};

}  // namespace Vrn
