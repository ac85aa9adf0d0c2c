#pragma once
// The campus's floor plan: the engine's floor plan made non-contiguous, so that its squares are
// only the tiles the campus adds district by district, with the searches the campus needs on top:
// a free position for a new placeable inside the districts where it may stand (first fit, or
// nearest to a target), and the grid point nearest to a point that lies in no blocking placeable.

#include <functional>
#include <string>
#include <vector>

#include "deco/FloorPlan.h"

namespace Vrn {

class ZOPlaceable;

class ZOFloorPlan : public FloorPlan {
public:
    // Whether a lattice point lies in the districts a placeable may stand in (edges included).
    using DistrictTest = std::function<bool(const sg::Vec2&)>;

    ZOFloorPlan();
    ~ZOFloorPlan() override;

    // The campus clears it before it loads the plan, so that only saved squares come back.
    void setContiguous(bool contiguous) { m_contiguous = contiguous; }

    // Placement search.
    // The districts the placeable may stand in: its "allowedBlocks" outside the running live
    // event's districts, else the campus's unlocked districts (outside the event) that allow it.
    std::vector<std::string> placementDistricts(const ZOPlaceable& placeable) const;
    // Moves (and perhaps turns) the placeable to a free position inside its districts: the
    // first in grid order, or with nearest the one nearest to the target (ties keep the earlier
    // square). False, and the placeable untouched, when none fits.
    bool findPlacement(ZOPlaceable& placeable, bool nearest, const sg::Vec2& target);
    bool findPlacementWhere(ZOPlaceable& placeable, bool nearest, const sg::Vec2& target,
                            const DistrictTest& inDistricts);
    // The footprint's corner lattice points lie in the districts: as (w, h) (unswapped true), or
    // with allowSwap as (h, w) (unswapped false). A null test holds no point.
    static bool footprintInDistricts(const SquareKey& key, const sg::Size& size, bool allowSwap,
                                     const DistrictTest& inDistricts, bool& unswapped);
    // Every square under the footprint exists, is unlocked and is free or the placeable's.
    bool isAreaFree(const SquareKey& key, const sg::Size& size, const Placeable* placeable) const;

    // Open points.
    // The square corner nearest to the point that is not inside a blocking placeable;
    // (2147483648, 2147483648) when none is.
    sg::Vec2 nearestOpenPoint(const sg::Vec2& point) const;
    // The lattice point lies strictly inside one placeable whose traversal cost blocks.
    bool isInsideObstacle(const SquareKey& key) const;
};

}  // namespace Vrn
