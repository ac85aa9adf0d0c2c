#include "BattlePerk.h"

#include "common/JsonMap.h"

namespace Vrn {

void BattlePerk::initFromJson(const JsonMap& record)
{
    id = record.getStringOr("id", id);
    materialIdRequired = record.getStringOr("materialIdRequired", materialIdRequired);
    buffId = record.getStringOr("buffId", buffId);
}

}  // namespace Vrn
