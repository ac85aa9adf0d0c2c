#include "deco/BasicSpriteTooltip.h"

#include "view/Sprite.h"

namespace Vrn {

BasicSpriteTooltip* BasicSpriteTooltip::create(const TooltipDetails& details)
{
    return autoreleased(new BasicSpriteTooltip(details));
}

BasicSpriteTooltip::BasicSpriteTooltip(const TooltipDetails& details) : Tooltip(details)
{
    if (details.imageName.empty()) return;
    m_sprite = Sprite::create(details.imageName, SpriteNewSize, {}, 0, "placeholder.png");
    attachChild(m_sprite);
    setContentSize(m_sprite->getContentSize());
    m_sprite->setAnchor(sg::Vec2(0.0f, 0.0f));
}

}  // namespace Vrn
