#include "BattleGroupInfo.h"

#include "common/JsonMap.h"

namespace Vrn {

void BattleGroupInfo::initFromJson(const JsonMap& record)
{
    m_groupId = record.getStringOr("groupId", m_groupId);
}

}  // namespace Vrn
