#include "BattleGroupInfo.h"

#include "common/JsonMap.h"

namespace Vrn {

void BattleGroupInfo::initFromJson(const JsonMap& record)
{
    m_groupId = record.getStringOr("groupId", m_groupId);
    m_battleChoices.clear();
    for (std::string& id : record.getStringList("battleChoice")) m_battleChoices.emplace_back(std::move(id));
    m_battleConfig.setId(record.getString("battleConfig"));
    m_mapTransforms = MapTransform::fromJson(record.getMap("mapTransforms"));
}

}  // namespace Vrn
