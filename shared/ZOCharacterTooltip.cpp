#include "ZOCharacterTooltip.h"

#include "Character.h"

namespace Vrn {

ZOCharacterTooltip::ZOCharacterTooltip(Character* character, const TooltipDetails& details)
    : StickyBillboardTooltip(character, details), m_character(character)
{
    init();
}

}  // namespace Vrn
