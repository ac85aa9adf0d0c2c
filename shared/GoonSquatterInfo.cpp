#include "GoonSquatterInfo.h"

#include "common/JsonMap.h"

namespace Vrn {

void GoonSquatterInfo::initFromJson(const JsonMap& record)
{
    SquatterInfo::initFromJson(record);
    m_garrisonDefenseId = record.getStringOr("garrisonDefenseId", std::string());
}

}  // namespace Vrn
