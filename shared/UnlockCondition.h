#pragma once
// A condition that unlocks something: a predicate (false when missing or empty) and the text
// explaining why it is still locked. A plain value copied into configuration records.

#include "Predicate.h"
#include "common/Localization/LocalDataManager.h"

namespace Vrn {

class JsonMap;

struct UnlockCondition {
    // Reads "predicate" and "reason".
    explicit UnlockCondition(const JsonMap& record);

    Predicate predicate;
    LocalizedText reason;
};

}  // namespace Vrn
