#include "DecoCharacterInfo.h"

#include "common/JsonMap.h"

namespace Vrn {

void DecoCharacterInfo::initFromJson(const JsonMap& record)
{
    ZOActorInfo::initFromJson(record);
    m_flourishSequenceId = record.getString("flourishSequenceId");
    m_shopCellImage = record.getStringOr("shopCellImage", "tvk_wireframe_tooltip_one_character_icon.png");
}

}  // namespace Vrn
