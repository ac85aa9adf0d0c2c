#include "RoadManager.h"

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
    const int32_t radius = m_maxTiles;
    if (radius < 0) return randomRoadPoint();
    std::vector<Tile> candidates;
    for (int32_t y = centre.second - radius; y <= centre.second + radius; ++y) {
        const int32_t span = radius - std::abs(y - centre.second);
        for (int32_t x = centre.first - span; x <= centre.first + span; ++x) {
            const int32_t distance = std::abs(x - centre.first) + std::abs(y - centre.second);
            if (distance >= m_minTiles && m_roadTiles.count({x, y})) candidates.emplace_back(x, y);
        }
    }
    if (candidates.empty()) return randomRoadPoint();
    return pointInRoadTile(candidates[static_cast<std::size_t>(randomInt(0, static_cast<int32_t>(candidates.size()) - 1))]);
}

}  // namespace Vrn
