#include "CrafterExt.h"

#include <memory>

#include "common/DLog.h"
#include "common/JsonMap.h"
#include "math/JsonTraitsMath.h"

namespace Vrn {

void CrafterExt::readJson(const JsonMap& record)
{
    baseSlots = record.getIntOr("baseSlots", 1);
    researcherId = record.getStringOr("researcherId", "");
    queueCapacityFunc = record.getStringOr("queueCapacityFunc", "");
    craftingAnimationSequence = record.getStringOr("craftingAnimationSequence", "");
    m_expansionSlotPrices = record.getStringList("expansionSlotPrice");
    craftCategory = record.getStringList("craftCategory");
    spawnOffset = record.getOr<sg::Vec2>("spawnOffset", sg::Vec2(0.0f, 0.0f));
    sortRecipes = record.getBoolOr("sortRecipes", true);
    infoJson = record.getStringOr("infoJson", "tvk_CW_goon_craft_v2.json");
    recipeJson = record.getStringOr("recipeJson", "tvk_CW_goon_craft_character_cell_v1.json");
    queueJson = record.getStringOr("queueJson", "tvk_CW_goon_craft_queue_cell_v1.json");
    neededLootJson = record.getStringOr("neededLootJson", "tvk_CW_goon_craft_material_cell_v1.json");
    categoryJson = record.getStringOr("categoryJson", "");
    inProgressTPImg = record.getStringOr("inProgressTPImg", "");
    inProgressCollectTPImg = record.getStringOr("inProgressCollectTPImg", "");
    readyToCollectTPImg = record.getStringOr("readyToCollectTPImg", "");
    idleTPImg = record.getStringOr("idleTPImg", "");
}

CrafterExtFactory& CrafterExtFactory::instance()
{
    static CrafterExtFactory factory;
    return factory;
}

CrafterExt* CrafterExtFactory::createForBuilding(const JsonMap& buildingRecord)
{
    const std::string id = buildingRecord.getStringOr("id", "");
    if (hasConfig(id)) VRN_FAIL("Already created CrafterExt for id %s", id.c_str());
    auto record = std::make_shared<CrafterExt>();
    record->readJson(buildingRecord);
    m_ids.insert(id);
    m_cache[id] = record;
    return record.get();
}

}  // namespace Vrn
