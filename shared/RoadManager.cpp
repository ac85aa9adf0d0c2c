#include "RoadManager.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "Campus.h"
#include "ZOPlaceable.h"
#include "common/Random.h"
#include "core/AppConfig.h"

namespace Vrn {

int32_t RoadManager::s_cellWidth = 1;
int32_t RoadManager::s_cellHeight = 1;

namespace {

// The process-wide generator of the standing-point shuffle, seeded with 1 on first use.
std::minstd_rand& shuffleGenerator()
{
    static std::minstd_rand generator(1);
    return generator;
}

bool isRoad(const Placeable* placeable) { return placeable && placeable->isLikeRoad(); }

}  // namespace

RoadManager::RoadManager(Campus* campus) : m_campus(campus) {}

void RoadManager::reset()
{
    s_cellWidth = 1;
    s_cellHeight = 1;
    m_roadTiles.clear();
    const JsonMap& config = AppConfig::get();
    m_minTiles = config.getIntOr("minTiles", m_minTiles);
    m_maxTiles = config.getIntOr("maxTiles", m_maxTiles);
}

RoadManager::Tile RoadManager::tileOf(const sg::Vec2& position)
{
    return {static_cast<int32_t>(std::floor(position.x / static_cast<float>(s_cellWidth))),
            static_cast<int32_t>(std::floor(position.y / static_cast<float>(s_cellHeight)))};
}

// --- Listener ------------------------------------------------------------------------------

void RoadManager::onPlaceableAdded(Placeable* placeable)
{
    if (!isRoad(placeable)) return;
    const auto* zoPlaceable = dynamic_cast<const ZOPlaceable*>(placeable);
    // Only a road inside an unlocked district of its campus counts.
    if (!zoPlaceable || !zoPlaceable->isInUnlockedDistrict()) return;
    addRoadTile(placeable->getPosition());
}

void RoadManager::onPlaceableMoved(Placeable* placeable, const sg::Vec2& oldPosition, float)
{
    if (!isRoad(placeable)) return;
    removeRoadTile(oldPosition);
    addRoadTile(placeable->getPosition());
}

void RoadManager::onPlaceableRemoved(Placeable* placeable)
{
    if (isRoad(placeable)) removeRoadTile(placeable->getPosition());
}

// --- Tiles ---------------------------------------------------------------------------------

void RoadManager::addRoadTile(const sg::Vec2& position) { m_roadTiles.insert(tileOf(position)); }

void RoadManager::removeRoadTile(const sg::Vec2& position) { m_roadTiles.erase(tileOf(position)); }

const RoadManager::Tile* RoadManager::roadTileAt(const sg::Vec2& position) const
{
    if (m_roadTiles.empty()) return nullptr;
    const auto found = m_roadTiles.find(tileOf(position));
    return found == m_roadTiles.end() ? nullptr : &*found;
}

// --- Standing points -----------------------------------------------------------------------

sg::Vec2 RoadManager::pointInRoadTile(const Tile& tile) const
{
    const double x = tile.first;
    const double y = tile.second;
    sg::Vec2 spots[5] = {
        {static_cast<float>(x + 0.5), static_cast<float>(y + 0.5)},
        {static_cast<float>(x + 0.1), static_cast<float>(y + 0.5)},
        {static_cast<float>(x + 0.9), static_cast<float>(y + 0.5)},
        {static_cast<float>(x + 0.5), static_cast<float>(y + 0.9)},
        {static_cast<float>(x + 0.5), static_cast<float>(y + 0.1)},
    };
    for (int k = 0; k < 4; ++k) {
        std::uniform_int_distribution<int> draw(0, 4 - k);
        const int i = draw(shuffleGenerator());
        if (i != 0) std::swap(spots[k], spots[k + i]);
    }
    for (const sg::Vec2& spot : spots)
        if (!m_campus || !m_campus->isActorTile(spot.x, spot.y)) return spot;
    const float u = randomFloat(0.0f, 1.0f);
    const float v = randomFloat(0.0f, 1.0f);
    return {static_cast<float>(x) + u, static_cast<float>(y) + v};
}

sg::Vec2 RoadManager::randomRoadPoint() const
{
    if (m_roadTiles.empty()) return {0.0f, 0.0f};
    auto tile = m_roadTiles.begin();
    std::advance(tile, randomInt(0, static_cast<int32_t>(m_roadTiles.size()) - 1));
    return pointInRoadTile(*tile);
}

sg::Vec2 RoadManager::randomRoadPointNear(const sg::Vec2& position) const
{
    if (m_roadTiles.empty()) return position;
    const Tile centre = tileOf(position);
    // Wide arithmetic: a configured reach near the 32-bit limit must not overflow.
    const int64_t radius = m_maxTiles;
    if (radius < 0) return randomRoadPoint();
    const int64_t cx = centre.first;
    const int64_t cy = centre.second;
    std::vector<Tile> candidates;
    // The road tiles inside the diamond, not the diamond's every tile: a wide reach costs nothing.
    for (const Tile& tile : m_roadTiles) {
        const int64_t dx = std::abs(static_cast<int64_t>(tile.first) - cx);
        const int64_t dy = std::abs(static_cast<int64_t>(tile.second) - cy);
        if (dx + dy <= radius && dx + dy >= m_minTiles) candidates.push_back(tile);
    }
    // The candidates in the order of the diamond's walk: rows by y, then x within a row.
    std::sort(candidates.begin(), candidates.end(),
              [](const Tile& a, const Tile& b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
    if (candidates.empty()) return randomRoadPoint();
    return pointInRoadTile(candidates[static_cast<std::size_t>(randomInt(0, static_cast<int32_t>(candidates.size()) - 1))]);
}

}  // namespace Vrn
