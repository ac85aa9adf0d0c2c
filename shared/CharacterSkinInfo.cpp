#include "CharacterSkinInfo.h"

#include "common/JsonMap.h"

namespace Vrn {

void CharacterSkinInfo::initFromJson(const JsonMap& record)
{
    m_skinId = record.getString("skinId");
    m_modelId = record.getString("modelId");
    m_dialogModelId = record.getString("dialogModelId");
    m_walkAnimId = record.getString("walkAnimId");
    m_actionCompleteAnimId = record.getString("actionCompleteAnimId");
}

}  // namespace Vrn
