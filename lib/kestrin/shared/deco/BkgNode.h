#pragma once
// The background of a deco play area: a space-decorating node that carries the world bounds
// limiting scrolling and zooming. The play area reads the bounds and never writes them.

#include "deco/SpaceDecoNode.h"

namespace Vrn {

class BkgNode : public SpaceDecoNode {
public:
    // World bounds, in the order they are stored.
    struct Bounds {
        float maxY = 256.0f;
        float minY = -480.0f;
        float minX = -320.0f;
        float maxX = 320.0f;
    };

    // Autoreleased, or null when the space is refused.
    static BkgNode* create(Space* space);
    ~BkgNode() override;

    const Bounds& getBounds() const { return m_bounds; }

protected:
    BkgNode() = default;

    Bounds m_bounds;
};

}  // namespace Vrn
