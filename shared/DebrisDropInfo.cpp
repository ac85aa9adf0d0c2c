#include "DebrisDropInfo.h"

#include <algorithm>
#include <memory>

#include "Campus.h"
#include "Debris.h"
#include "LootFactory.h"
#include "LootItem.h"
#include "PlaceableClassNames.h"
#include "ZOPlaceableManager.h"
#include "ZOPlayer.h"
#include "common/JsonMap.h"

namespace Vrn {

void DebrisDropInfo::initFromJson(const JsonMap& json)
{
    id = json.getStringOr("id", std::string());
    // An empty or unknown id is the loot table's fatal error.
    loot = LootFactory::instance().getConfig(json.getStringOr("lootId", std::string()));
    predicate = json.getStringOr("predicate", std::string());
    dropRate = json.getFloatOr("dropRate", 0.0f);
}

DebrisDropInfoFactory& DebrisDropInfoFactory::instance()
{
    static DebrisDropInfoFactory* table = new DebrisDropInfoFactory();
    return *table;
}

DebrisDropInfoFactory::DebrisDropInfoFactory() : ConfigObjectFactory("DebrisDrop", "id") {}
DebrisDropInfoFactory::~DebrisDropInfoFactory() = default;

void DebrisDropInfoFactory::reload()
{
    ConfigObjectFactory::reload();
    m_dropSources.clear();
    const JsonArray entries = ZOPlaceableManager::instance().sectionJson().getValues();
    for (std::size_t i = 0; i < entries.getSize(); ++i) {
        if (entries.getType(i) != JsonValueType::Object) continue;
        const JsonMap entry = entries.getMap(i);
        const std::string className = entry.getStringOr("class", "");
        if (className != PlaceableClass::kDebris && className != PlaceableClass::kWeenie) continue;
        const std::string sourceId = entry.getStringOr("id", "");
        for (const std::string& dropId : entry.getStringList("dropIds")) m_dropSources[dropId].push_back(sourceId);
    }
}

std::vector<Debris*> DebrisDropInfoFactory::debrisDroppingLoot(const std::vector<std::string>& lootIds) const
{
    std::vector<Debris*> found;
    if (lootIds.empty()) return found;
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::getLocal();
    for (ZOPlaceable* placeable : player->currentCampus().zoPlaceables()) {
        auto* debris = dynamic_cast<Debris*>(placeable);
        if (!debris) continue;
        for (const auto& drop : debris->drops()) {
            const std::string& lootId = drop->loot ? drop->loot->lootId : std::string();
            if (std::find(lootIds.begin(), lootIds.end(), lootId) != lootIds.end()) {
                found.push_back(debris);
                break;
            }
        }
    }
    return found;
}

}  // namespace Vrn
