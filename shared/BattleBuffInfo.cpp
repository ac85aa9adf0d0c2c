#include "BattleBuffInfo.h"

#include "common/JsonMap.h"

namespace Vrn {

void BattleBuffInfo::initFromJson(const JsonMap& record)
{
    id = record.getStringOr("id", id);
    statAffected = record.getStringOr("statAffected", statAffected);
    classesAppliedTo = record.getStringList("classesAppliedTo");
    additiveModifier = record.getFloatOr("additiveModifier", additiveModifier);
    multiplicativeModifier = record.getFloatOr("multiplicativeModifier", multiplicativeModifier);
    applyToParty = record.getBoolOr("applyToParty", applyToParty);
}

}  // namespace Vrn
