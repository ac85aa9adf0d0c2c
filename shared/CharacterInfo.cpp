#include "CharacterInfo.h"

#include "common/JsonMap.h"

namespace Vrn {

void CharacterInfo::initFromJson(const JsonMap& record)
{
    m_characterId = record.getString("characterId");
    m_defaultSkinId = record.getString("defaultSkinId");
}

}  // namespace Vrn
