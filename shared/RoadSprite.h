#pragma once
// The sprite of a road tile: flat on the floor and drawn before the rest of the world (no depth
// test, order -100, polygon offset 2/2), always counted in view so it is never unloaded or
// skipped, and kept at the level of detail it was loaded with. The "plateCrest" road starts
// hidden. Main thread only.

#include "ZOPlaySprite.h"

namespace Vrn {

class Road;

class RoadSprite : public ZOPlaySprite {
public:
    // A sprite bound to the road and added to the parent; autoreleased.
    static RoadSprite* create(Road* road, sg::Node* parent, bool loadFlag);

    ~RoadSprite() override;

    // Rendering rules of roads.
    void updateLod() override;
    void applyMaterials() override;
    bool computeInView() override;

protected:
    RoadSprite() = default;
};

}  // namespace Vrn
