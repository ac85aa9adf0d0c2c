#pragma once
// The tooltip over a campus character: a sticky billboard that follows the character, showing
// the image of its details. The character is not owned: the tooltip layer removes the tooltip
// before the character goes.

#include "deco/StickyBillboardTooltip.h"

namespace Vrn {

class Character;

class ZOCharacterTooltip : public StickyBillboardTooltip {
public:
    // Built and initialised; the caller autoreleases it.
    ZOCharacterTooltip(Character* character, const TooltipDetails& details);

    Character* getCharacter() const { return m_character; }

private:
    Character* m_character;
};

}  // namespace Vrn
