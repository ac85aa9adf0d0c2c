#include "CharacterEarlyUnlockInfo.h"

#include "common/JsonMap.h"

namespace Vrn {

void CharacterEarlyUnlockInfo::initFromJson(const JsonMap& record)
{
    const auto text = [&](const char* key) { return LocalizedText(record.getString(key).c_str()); };
    enabled = record.getBoolOr("enabled", false);
    consideredEarlyUnlockPredicate = record.getString("consideredEarlyUnlockPredicate");
    infoShopTileJson = record.getString("infoShopTileJson");
    infoModalJson = record.getString("infoModalJson");
    infoDesc1 = text("infoDesc1");
    infoDesc2 = text("infoDesc2");
    infoAbilityName = text("infoAbilityName");
    infoAbilityDesc = text("infoAbilityDesc");
    infoAbilityImage = record.getString("infoAbilityImage");
    actionModalJson = record.getString("actionModalJson");
    actionAbilityDesc = text("actionAbilityDesc");
    actionAbilityLabel = text("actionAbilityLabel");
    actionAbilityImage = record.getString("actionAbilityImage");
    actionIds = record.getStringList("actionIds");
}

}  // namespace Vrn
