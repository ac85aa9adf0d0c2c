#include "ZOExpansion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Campus.h"
#include "ZOExpansionMapDataManager.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"
#include "math/JsonTraitsMath.h"

namespace Vrn {
namespace {

ZOExpansion::Tile tileAt(float x, float y) { return ZOExpansion::Tile{x, y, x * 1000.0f + y}; }

// std::fmin / fmax skip a NaN operand.
float lowest(float a, float b) { return std::fmin(a, b); }
float highest(float a, float b) { return std::fmax(a, b); }

}  // namespace

ZOExpansion::ZOExpansion() : m_polygon({}) {}

ZOExpansion::~ZOExpansion() = default;

void ZOExpansion::initFromJson(const JsonMap& config)
{
    if (config.getType("id") == JsonValueType::String) m_id = config.getString("id");
    m_name = LocalDataManager::getInstance().localizeOrEmpty(config.getString("name"));
    m_dialogID = config.getString("dialogID");
    const ZOExpansionMapData* data = ZOExpansionMapDataManager::instance().getConfig(m_id);
    m_polygon = data->corners();
    m_tooltipPos = data->tooltipPos();
    if (config.getType("tooltipPos") == JsonValueType::Array)
        m_tooltipPos = config.getOr<sg::Vec2>("tooltipPos", m_tooltipPos);
    m_isWalkable = config.getBoolOr("isWalkable", true);
    computeBounds();
}

void ZOExpansion::computeBounds()
{
    const std::vector<sg::Vec2>& corners = m_polygon.points();
    // An area without corners has no extent.
    if (corners.empty()) {
        m_bounds = Bounds{};
        return;
    }
    Bounds b{corners.front().x, corners.front().y, corners.front().x, corners.front().y};
    for (const sg::Vec2& p : corners) {
        b.minX = lowest(b.minX, p.x);
        b.maxX = highest(b.maxX, p.x);
        b.minY = lowest(b.minY, p.y);
        b.maxY = highest(b.maxY, p.y);
    }
    m_bounds = Bounds{std::floor(b.minX), std::floor(b.minY), std::floor(b.maxX), std::floor(b.maxY)};
}

ZOExpansion::TileSet ZOExpansion::boundaryPoints() const
{
    TileSet points;
    const std::vector<sg::Vec2>& corners = m_polygon.points();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const float x0 = corners[i].x;
        const float y0 = corners[i].y;
        const float x1 = corners[(i + 1) % corners.size()].x;
        const float y1 = corners[(i + 1) % corners.size()].y;
        if (x0 == x1 && x0 == std::floor(x0)) {
            for (float y = std::ceil(std::min(y0, y1)); y <= std::floor(std::max(y0, y1)); ++y)
                points.insert(tileAt(x0, y));
            continue;
        }
        float m = 1.0f;
        float c = 0.0f;
        if (x0 != x1) {
            m = (y1 - y0) / (x1 - x0);
            c = (y0 * x1 - x0 * y1) / (x1 - x0);
        }
        for (float x = std::ceil(std::min(x0, x1)); x <= std::floor(std::max(x0, x1)); ++x) {
            const float y = c + m * x;
            if (y == std::floor(y)) points.insert(tileAt(x, y));
        }
    }
    return points;
}

ZOExpansion::TileSet ZOExpansion::tiles(bool covered, const Campus* campus) const
{
    TileSet out;
    if (m_polygon.points().empty()) return out;
    const TileSet boundary = boundaryPoints();
    const int minX = static_cast<int>(m_bounds.minX);
    const int minY = static_cast<int>(m_bounds.minY);
    const int maxX = static_cast<int>(m_bounds.maxX);
    const int maxY = static_cast<int>(m_bounds.maxY);
    const int width = maxX - minX + 2;
    const int height = maxY - minY + 2;
    std::vector<bool> inside(static_cast<std::size_t>(width) * height);
    for (int y = minY; y <= maxY + 1; ++y)
        for (int x = minX; x <= maxX + 1; ++x)
            inside[(x - minX) + static_cast<std::size_t>(y - minY) * width] =
                m_polygon.containsPoint(sg::Vec2(float(x), float(y)), true);

    const Campus* asked = m_space ? m_space : campus;
    auto counts = [&](int x, int y) {
        return boundary.count(tileAt(float(x), float(y))) > 0 ||
               inside[(x - minX) + static_cast<std::size_t>(y - minY) * width];
    };
    const int offsets[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int x = minX; x <= maxX; ++x) {
        for (int y = minY; y <= maxY; ++y) {
            bool add = covered;
            for (const auto& o : offsets) {
                const int cx = x + o[0];
                const int cy = y + o[1];
                if (!covered) {
                    if (counts(cx, cy)) {
                        add = true;
                        break;
                    }
                } else if (!counts(cx, cy) &&
                           !(asked && asked->isInUnlockedDistrict(sg::Vec2(float(cx), float(cy))))) {
                    add = false;
                    break;
                }
            }
            if (add) out.insert(tileAt(float(x), float(y)));
        }
    }
    return out;
}

SpaceInterface* ZOExpansion::getSpace() { return m_space; }

}  // namespace Vrn
