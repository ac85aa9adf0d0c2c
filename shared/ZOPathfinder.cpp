#include "ZOPathfinder.h"

namespace Vrn {

ZOPathfinder::ZOPathfinder(Campus* campus) : m_campus(campus) {}

void ZOPathfinder::onPlaceableAdded(Placeable*) {}

void ZOPathfinder::onPlaceableMoved(Placeable*, const sg::Vec2&, float) {}

void ZOPathfinder::onPlaceableRemoved(Placeable*) {}

void ZOPathfinder::markLockedTiles(const std::set<Tile>& tiles) { mark(tiles, kLocked, 100); }

void ZOPathfinder::openWalkableTiles(const std::set<Tile>& tiles) { mark(tiles, kWalkableDistrict, 3); }

void ZOPathfinder::markClosedTiles(const std::set<Tile>& tiles) { mark(tiles, kClosedDistrict, 100); }

ZOPathfinder::TileMark ZOPathfinder::markAt(int32_t x, int32_t y) const
{
    const auto found = m_marks.find({x, y});
    return found == m_marks.end() ? TileMark{} : found->second;
}

void ZOPathfinder::mark(const std::set<Tile>& tiles, int32_t kind, int32_t cost)
{
    for (const Tile& tile : tiles) m_marks[tile] = TileMark{kind, cost};
}

}  // namespace Vrn
