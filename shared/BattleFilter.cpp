#include "BattleFilter.h"

#include "common/JsonMap.h"

namespace Vrn {

void BattleFilter::initFromJson(const JsonMap& record)
{
    id = record.getStringOr("id", id);
    requiredCharacter = record.getStringOr("requiredCharacter", requiredCharacter);
    requiredSkin = record.getStringOr("requiredSkin", requiredSkin);
    hitAttackId = record.getStringOr("hitAttackId", hitAttackId);
    killAttackId = record.getStringOr("killAttackId", killAttackId);
    hidePredicate = jsonGetStringOr(record, "hidePredicate", Predicate::alwaysFalse);
    hideInPerksVC = jsonGetStringOr(record, "hideInPerksVC", Predicate::alwaysFalse);
    requiredLevel = record.getIntOr("requiredLevel", requiredLevel);
    unlockable = record.getBoolOr("unlockable", unlockable);
    displayOrder = record.getInt64Or("displayOrder", displayOrder);
    canInstaBuy = record.getBoolOr("canInstaBuy", canInstaBuy);
    instaBuyPremAmt = record.getIntOr("instaBuyPremAmt", 0);
}

}  // namespace Vrn
