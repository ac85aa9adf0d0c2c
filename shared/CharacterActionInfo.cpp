#include "CharacterActionInfo.h"

#include "common/JsonMap.h"

namespace Vrn {

void CharacterActionInfo::initFromJson(const JsonMap& record)
{
    m_actionId = record.getString("actionId");
    m_useDoors = record.getBoolOr("useDoors", false);
    m_isLockstep = record.getBoolOr("isLockstep", false);
}

}  // namespace Vrn
