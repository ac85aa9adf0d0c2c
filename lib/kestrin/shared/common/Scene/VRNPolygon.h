#pragma once
// A polygon on the world plane: inside tests that tolerate rounding, random interior points and
// the border point for a point that has left it.

#include <vector>

#include "math/Vec2.h"

namespace Vrn {

class VRNPolygon {
public:
    // The vertices in order; the last connects back to the first.
    explicit VRNPolygon(std::vector<sg::Vec2> points);
    virtual ~VRNPolygon() = default;

    // A point on the border (within 1e-4) counts as inside only when includeEdges is set.
    // An empty polygon contains nothing.
    bool containsPoint(const sg::Vec2& point, bool includeEdges) const;
    // A uniformly drawn point that lies inside or on the border. A polygon without interior
    // gives its first vertex if no drawn point hits it; an empty one is a failed check.
    sg::Vec2 randomPointInside() const;
    // For a point outside, the first vertex or edge foot (in vertex order) on whose outer side
    // it lies, for counter-clockwise vertices with y up; otherwise the point itself.
    sg::Vec2 nearestBoundaryPoint(const sg::Vec2& point) const;
    // The vertices in order.
    const std::vector<sg::Vec2>& points() const { return m_points; }

private:
    std::vector<sg::Vec2> m_points;
};

}  // namespace Vrn
