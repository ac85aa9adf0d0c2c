#pragma once
// The flat counterpart of the play sprite: a 2D sprite that shows one entity by its image at the
// entity's position, anchor and scale, with the entity's overlays as children. Out of the visible
// region given to it, it shows "invisible.png" and no overlays. No model, props or animators.
// Follows its entity's OverlaysChanged notes until it is destroyed. Main thread only.

#include "view/Sprite.h"

namespace Vrn {

class Entity;

class SimplePlaySprite : public Sprite {
public:
    // Everything happens here: image, placement, parent and overlays; autoreleased.
    static SimplePlaySprite* create(Entity* entity, sg::Node* parent);

    ~SimplePlaySprite() override;

    // Overlays and placement.
    // Rebuilds the overlay children from the entity's overlay list.
    void updateOverlays();
    // Position, anchor and scale (mirrored when the entity is flipped) from the entity.
    void applyPlacement();

    // 1 for floor decals, else 2^30 - 1 minus the entity's truncated y, at least 1.
    int32_t getOrder() const override;
    // Opacity changes are ignored.
    void setOpacity(uint8_t opacity) override;
    // Shows the entity's image and overlays while the region meets the sprite's bounds (edges
    // touching count), "invisible.png" and nothing else otherwise.
    virtual void setVisibleRect(const sg::Rect& rect);

    Entity* getEntity() const { return m_entity; }
    bool isInVisibleRect() const { return m_visible; }

protected:
    SimplePlaySprite(Entity* entity, sg::Node* parent);

    Entity* m_entity;
    bool m_visible = true;
};

}  // namespace Vrn
