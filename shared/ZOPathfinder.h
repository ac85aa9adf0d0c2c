#pragma once
// The campus's walk graph as far as the campus uses it: the marks it puts on tiles (locked, an
// opened walkable district, an opened district that is not walkable) with their cell kind and
// cost, and the placeable-listener hooks through which it follows what stands on the campus.
// Path search over the graph comes with the actors' walking.

#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "deco/PlaceableListener.h"

namespace Vrn {

class Campus;

class ZOPathfinder : public PlaceableListener {
public:
    using Tile = std::pair<int32_t, int32_t>;
    // The kind and cost a tile of the walk graph carries.
    struct TileMark {
        int32_t kind = 0;
        int32_t cost = 0;
    };
    // The cell kinds the campus sets.
    static constexpr int32_t kWalkableDistrict = 1;
    static constexpr int32_t kClosedDistrict = 3;
    static constexpr int32_t kLocked = 4;

    explicit ZOPathfinder(Campus* campus);

    // Placeable listener.
    void onPlaceableAdded(Placeable* placeable) override;
    void onPlaceableMoved(Placeable* placeable, const sg::Vec2& oldPosition, float oldAngle) override;
    void onPlaceableRemoved(Placeable* placeable) override;

    // Tile marks: locked (kind 4, cost 100), opened walkable (kind 1, cost 3), opened but not
    // walkable (kind 3, cost 100). A later mark replaces an earlier one.
    void markLockedTiles(const std::set<Tile>& tiles);
    void openWalkableTiles(const std::set<Tile>& tiles);
    void markClosedTiles(const std::set<Tile>& tiles);
    // The mark of a tile; kind 0 when it has none.
    TileMark markAt(int32_t x, int32_t y) const;
    const std::map<Tile, TileMark>& marks() const { return m_marks; }

    Campus* campus() const { return m_campus; }

private:
    void mark(const std::set<Tile>& tiles, int32_t kind, int32_t cost);

    Campus* m_campus;
    std::map<Tile, TileMark> m_marks;
};

}  // namespace Vrn
