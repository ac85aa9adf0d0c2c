#include "CombatSceneInfo.h"

#include "common/JsonMap.h"

namespace Vrn {

void CombatSceneInfo::initFromJson(const JsonMap& record)
{
    m_name = record.getString("name");
    m_modelIds = record.getStringList("modelId");
}

}  // namespace Vrn
