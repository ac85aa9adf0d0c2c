#pragma once
// A billboard tooltip that follows a tiled entity: it stands above the entity's current
// position, raised by the entity's current elevation, the details' height offset (with the
// elevation part the entity put in taken out at construction) and a bounce offset the tooltip
// layer animates. The entity is not owned; the layer removes the tooltip when the entity goes.

#include "deco/BasicBillboardTooltip.h"

namespace Vrn {

class TiledEntity;

class StickyBillboardTooltip : public BasicBillboardTooltip {
public:
    // Autoreleased.
    static StickyBillboardTooltip* create(TiledEntity* entity, const TooltipDetails& details);

    // Placement: above the entity as it stands now.
    void updatePosition() override;
    // Extra height above the height offset; re-places the tooltip.
    void setBounceOffset(float offset);
    float getBounceOffset() const { return m_bounceOffset; }
    TiledEntity* getEntity() const { return m_entity; }

    // World height of one step of elevation, read once from the game's globals.
    static int elevationHeight();

protected:
    StickyBillboardTooltip(TiledEntity* entity, const TooltipDetails& details);

    TiledEntity* m_entity;
    float m_bounceOffset = 0.0f;
};

}  // namespace Vrn
