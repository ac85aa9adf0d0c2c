#include "UnlockCondition.h"

#include "common/JsonMap.h"

namespace Vrn {

UnlockCondition::UnlockCondition(const JsonMap& record)
    : predicate(jsonGetStringOr(record, "predicate", Predicate::alwaysFalse)),
      reason(record.getString("reason").c_str())
{
}

}  // namespace Vrn
