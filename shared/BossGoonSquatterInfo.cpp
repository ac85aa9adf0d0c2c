#include "BossGoonSquatterInfo.h"

#include "common/JsonMap.h"

namespace Vrn {

void BossGoonSquatterInfo::initFromJson(const JsonMap& record)
{
    GoonSquatterInfo::initFromJson(record);
    m_lifetime = record.getFloatOr("lifetime", kNoLifetime);
}

}  // namespace Vrn
