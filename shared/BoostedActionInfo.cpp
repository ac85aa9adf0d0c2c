#include "BoostedActionInfo.h"

#include "common/JsonMap.h"

namespace Vrn {

void BoostedActionInfo::initFromJson(const JsonMap& record)
{
    m_boostedActionId = record.getString("boostedActionId");
    m_actionId = record.getString("actionId");
    m_timeReductionInSeconds = record.getIntOr("timeReductionInSeconds", 0);
}

}  // namespace Vrn
