#pragma once
// A tooltip showing one image at its own size (the details' image name), anchored at its
// bottom-left corner inside the tooltip. An empty image name leaves the tooltip empty.

#include "deco/Tooltip.h"

namespace Vrn {

class Sprite;

class BasicSpriteTooltip : public Tooltip {
public:
    // Autoreleased.
    static BasicSpriteTooltip* create(const TooltipDetails& details);

    Sprite* getSprite() const { return m_sprite; }

protected:
    explicit BasicSpriteTooltip(const TooltipDetails& details);

    Sprite* m_sprite = nullptr;  // a child
};

}  // namespace Vrn
