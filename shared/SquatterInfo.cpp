#include "SquatterInfo.h"

#include "common/JsonMap.h"

namespace Vrn {

void SquatterInfo::initFromJson(const JsonMap& record)
{
    CombatantInfo::initFromJson(record);
    m_despawnPredicate = jsonGetStringOr(record, "despawnPredicate", Predicate::alwaysFalse);
}

}  // namespace Vrn
