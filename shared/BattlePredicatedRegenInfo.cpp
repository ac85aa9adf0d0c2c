#include "BattlePredicatedRegenInfo.h"

#include "common/JsonMap.h"

namespace Vrn {

void BattlePredicatedRegenInfo::initFromJson(const JsonMap& record)
{
    id = record.getStringOr("id", id);
    isGlobal = record.getBoolOr("isGlobal", isGlobal);
    predicate = jsonGetStringOr(record, "predicate", Predicate::alwaysFalse);
    healSecsPerPercent = record.getFloatOr("healSecsPerPercent", healSecsPerPercent);
    message = record.getStringList("message");
}

}  // namespace Vrn
