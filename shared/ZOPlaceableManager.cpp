#include "ZOPlaceableManager.h"

#include <memory>
#include <set>

#include "PlaceableClassNames.h"
#include "PlaceableInfoFactory.h"
#include "common/DLog.h"
#include "core/ConfigurationSet.h"

namespace Vrn {

ZOPlaceableManager& ZOPlaceableManager::instance()
{
    static ZOPlaceableManager manager;
    return manager;
}

ZOPlaceableManager::ZOPlaceableManager() : ConfigObjectFactory("Buildings", "id") {}

ZOPlaceableManager::~ZOPlaceableManager() = default;

ZOPlaceable* ZOPlaceableManager::newObjectForId(const std::string& id)
{
    if (id.empty()) VRN_FAIL("Empty id in %s", __PRETTY_FUNCTION__);
    // The record comes from the placeable records, not from this table's own section.
    const JsonMap record = PlaceableInfoFactory::instance().configJson(id);
    if (record.isEmpty()) VRN_FAIL("Config empty for id %s in %s", id.c_str(), m_sectionName.c_str());
    std::string className = record.getString("className");
    if (className.empty()) className = record.getString("class");
    std::unique_ptr<ZOPlaceable> placeable(newObject(className));
    placeable->initFromJson(record);
    return placeable.release();
}

bool ZOPlaceableManager::isKnownClass(const std::string& className)
{
    using namespace PlaceableClass;
    static const std::set<std::string> known = {
        kDecoration,   kBuilding,         kSkinShop,    kLootCache,          kRoad,       kDebris,
        kCraftBuilding, kOrderBoard,      kWeenie,      kChargeBuilding,     kQuestBuilding, kRentBuilding,
        kRewardBox,    kGoonCrafter,      kResearchBuilding, kCSIBuilding,   kRentBuildingComplex, kChestLab,
        kHangoutsHub,
    };
    return known.count(className) > 0;
}

void ZOPlaceableManager::reload()
{
    m_tileModelIds.clear();
    ConfigObjectFactory::reload();
    if (!m_configs.isEmpty()) return;

    // No "Buildings": the placeable records stand in, read in place (their own table takes them
    // later), with the road tile models.
    ConfigurationSet& set = ConfigurationSet::getInstance();
    m_configs = set.getMap("Placeable", true);
    if (m_configs.isEmpty()) m_configs = JsonMap(set.getArray("Placeable"), m_idKey);
    m_ids.clear();
    for (std::string& id : m_configs.getKeys()) m_ids.insert(std::move(id));

    const JsonArray tiles = set.takeArray("TileMapping");
    int index = 0;
    for (std::size_t i = 0; i < tiles.getSize(); ++i) {
        if (tiles.getType(i) != JsonValueType::Object) continue;
        // The index is a signed byte: the 129th object is -128, and objects 256 apart share one.
        m_tileModelIds[static_cast<int8_t>(static_cast<uint8_t>(index))] = tiles.getMap(i).getString("modelId");
        ++index;
    }
    if (m_configs.isEmpty()) VRN_FAIL("empty config after BuildingManager::configReady");
}

const std::string& ZOPlaceableManager::roadTileModelId(int8_t key) const
{
    const auto found = m_tileModelIds.find(key);
    if (found == m_tileModelIds.end()) VRN_FAIL("Requesting road tile modelId with invalid neighbor mask %d.", int(key));
    return found->second;
}

}  // namespace Vrn
