#include "CombatantRarityInfo.h"

#include "common/JsonMap.h"

namespace Vrn {

void CombatantRarityInfo::initFromJson(const JsonMap& record)
{
    id = record.getString("id");
    powerSetIds = record.getStringList("powerSetIds");
    badge = record.getStringOr("badge", badge);
    name = LocalizedText(record.getString("name").c_str());
    duplicateLootDispenser = record.getString("duplicateLootDispenser");
    price.setId(record.getString("price"));
}

}  // namespace Vrn
