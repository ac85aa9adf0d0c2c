#pragma once
// A craft building's crafter extension: slots, buyable slot prices, recipe categories, layouts
// and tooltip images. A record of its own in "CrafterExt" (keyed by "id"), or read from the
// building's own entry when the building names none.

#include <cstdint>
#include <string>
#include <vector>

#include "core/ConfigObjectFactory.h"
#include "math/Vec2.h"

namespace Vrn {

class JsonMap;

struct CrafterExt {
    int32_t baseSlots = 1;
    std::string researcherId;
    std::string queueCapacityFunc;  // extra queue places; empty counts as 0
    std::string craftingAnimationSequence;
    std::vector<std::string> m_expansionSlotPrices;  // price ids, first bought first
    std::vector<std::string> craftCategory;
    sg::Vec2 spawnOffset{0.0f, 0.0f};
    bool sortRecipes = true;
    std::string infoJson;
    std::string recipeJson;
    std::string queueJson;
    std::string neededLootJson;
    std::string categoryJson;
    std::string inProgressTPImg;
    std::string inProgressCollectTPImg;
    std::string readyToCollectTPImg;
    std::string idleTPImg;

    void readJson(const JsonMap& record);
    void initFromJson(const JsonMap& record) { readJson(record); }
};

class CrafterExtFactory : public ConfigObjectFactory<CrafterExt, CrafterExtFactory> {
public:
    static CrafterExtFactory& instance();

    // The extension read from a building entry, cached under the building's id; fatal when the
    // id is already known.
    CrafterExt* createForBuilding(const JsonMap& buildingRecord);

private:
    CrafterExtFactory() : ConfigObjectFactory("CrafterExt", "id") {}
};

}  // namespace Vrn
