#pragma once
// The road bookkeeping of one campus: the set of floor tiles that hold roads (one tile per road
// placeable, the tile of its position), learned as a placeable listener of the campus, and the
// standing points a walking character may head for on them. It also holds the road grid's cell
// size, shared by every campus.

#include <cstdint>
#include <set>
#include <utility>

#include "deco/PlaceableListener.h"
#include "math/Vec2.h"

namespace Vrn {

class Campus;

class RoadManager : public PlaceableListener {
public:
    using Tile = std::pair<int32_t, int32_t>;

    explicit RoadManager(Campus* campus);

    // Cell size 1 x 1, no tiles, "minTiles" and "maxTiles" read again from the platform's
    // application configuration (current values as fallbacks).
    void reset();
    static int32_t cellWidth() { return s_cellWidth; }
    static int32_t cellHeight() { return s_cellHeight; }
    // The road-grid tile a position falls in (floor of the position over the cell size).
    static Tile tileOf(const sg::Vec2& position);

    // Placeable listener: roads (class "Road" or "isLikeRoad") are recorded when added inside an
    // unlocked district, followed when moved and forgotten when removed.
    void onPlaceableAdded(Placeable* placeable) override;
    void onPlaceableMoved(Placeable* placeable, const sg::Vec2& oldPosition, float oldAngle) override;
    void onPlaceableRemoved(Placeable* placeable) override;

    // The tile set.
    void addRoadTile(const sg::Vec2& position);
    void removeRoadTile(const sg::Vec2& position);
    bool hasRoads() const { return !m_roadTiles.empty(); }
    const std::set<Tile>& roadTiles() const { return m_roadTiles; }
    // The stored tile the position falls in, or null; valid while that tile stays.
    const Tile* roadTileAt(const sg::Vec2& position) const;
    // Groups the road tiles into connected components; nothing reads the grouping yet.
    void recomputeComponents() {}

    // Standing points.
    // One of the five standing points of a free tile, at random; a random point of a reserved one.
    sg::Vec2 pointInRoadTile(const Tile& tile) const;
    // A standing point on a random road tile; (0, 0) without roads.
    sg::Vec2 randomRoadPoint() const;
    // A standing point on a road tile between minTiles and maxTiles road cells away (Manhattan),
    // else on any road tile; the position itself without roads.
    sg::Vec2 randomRoadPointNear(const sg::Vec2& position) const;

    int32_t minTiles() const { return m_minTiles; }
    int32_t maxTiles() const { return m_maxTiles; }

private:
    static int32_t s_cellWidth;
    static int32_t s_cellHeight;

    std::set<Tile> m_roadTiles;
    Campus* m_campus;
    int32_t m_minTiles = 1;
    int32_t m_maxTiles = 4;
};

}  // namespace Vrn
