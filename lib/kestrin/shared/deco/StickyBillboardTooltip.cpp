#include "deco/StickyBillboardTooltip.h"

#include "common/Scene/IsoMath.h"
#include "core/GameGlobals.h"
#include "core/GameInterface.h"
#include "deco/TiledEntity.h"

namespace Vrn {

StickyBillboardTooltip* StickyBillboardTooltip::create(TiledEntity* entity, const TooltipDetails& details)
{
    return autoreleased(new StickyBillboardTooltip(entity, details));
}

StickyBillboardTooltip::StickyBillboardTooltip(TiledEntity* entity, const TooltipDetails& details)
    : BasicBillboardTooltip(details), m_entity(entity)
{
    TooltipDetails own = details;
    own.heightOffset -= entity->getElevation() * float(elevationHeight());
    setDetails(own);
}

int StickyBillboardTooltip::elevationHeight()
{
    static const int height = GameInterface::getInstance().getGlobals().getElevationHeight();
    return height;
}

void StickyBillboardTooltip::updatePosition()
{
    sg::Vec3 p = playSpaceTo3D(m_entity->getPosition(), 0.0f);
    p.y += m_entity->getElevation() * float(elevationHeight());
    p.y = getDetails().heightOffset + p.y + m_bounceOffset;
    setPosition3D(p);
}

void StickyBillboardTooltip::setBounceOffset(float offset)
{
    m_bounceOffset = offset;
    updatePosition();
}

}  // namespace Vrn
