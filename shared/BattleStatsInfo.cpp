#include "BattleStatsInfo.h"

#include "common/JsonMap.h"

namespace Vrn {

void BattleStatsInfo::initFromJson(const JsonMap& record)
{
    id = record.getStringOr("id", id);
    health = record.getFloatOr("health", health);
    attackVal = record.getFloatOr("attackVal", attackVal);
    attackModifier = record.getFloatOr("attackModifier", attackModifier);
    defenseVal = record.getFloatOr("defenseVal", defenseVal);
    critChance = record.getFloatOr("critChance", critChance);
    critModifier = record.getFloatOr("critModifier", critModifier);
    healSecsPerPercent = record.getFloatOr("healSecsPerPercent", healSecsPerPercent);
    poweredAttackModifier = record.getFloatOr("poweredAttackModifier", poweredAttackModifier);
    priority = record.getIntOr("priority", 0);
    battleClass = record.getStringOr("battleClass", battleClass);
    classBuff = record.getStringList("classBuff");
    predicatedRegenId = record.getStringList("predicatedRegenId");
}

}  // namespace Vrn
