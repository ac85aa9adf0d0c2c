#include "common/Scene/VRNPolygon.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "common/DLog.h"
#include "common/Random.h"
#include "common/Scene/IsoMath.h"

namespace Vrn {
namespace {

// Draws before a polygon is taken to have no interior.
const int kMaxRandomDraws = 100000;

uint32_t bitsOf(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// a and b within 6 units in the last place, unless b is non-zero and too small to change a.
bool nearlyEqualUlps(float a, float b)
{
    if (b != 0.0f && a - b == a) return false;
    const uint32_t ua = bitsOf(a);
    const uint32_t ub = bitsOf(b);
    return (ua > ub ? ua - ub : ub - ua) < 7;
}

bool approxAtLeast(float a, float b)
{
    return a >= b || nearlyEqualUlps(a, b);
}

bool approxAtMost(float a, float b)
{
    return a <= b || nearlyEqualUlps(a, b);
}

bool isDegenerate(const sg::Vec2& from, const sg::Vec2& to)
{
    return from.x == to.x && from.y == to.y;
}

}  // namespace

VRNPolygon::VRNPolygon(std::vector<sg::Vec2> points) : m_points(std::move(points)) {}

bool VRNPolygon::containsPoint(const sg::Vec2& point, bool includeEdges) const
{
    if (m_points.empty()) return false;
    bool inside = false;
    const sg::Vec2* prev = &m_points.back();
    for (const sg::Vec2& cur : m_points) {
        if (IsoMath::isPointOnSegment(point, *prev, cur)) return includeEdges;
        const bool straddles = approxAtLeast(cur.y, point.y) != approxAtLeast(prev->y, point.y);
        if (straddles && (approxAtMost(cur.x, point.x) || approxAtMost(prev->x, point.x))) {
            const float xi = cur.x + (point.y - cur.y) / (prev->y - cur.y) * (prev->x - cur.x);
            if (!approxAtLeast(xi, point.x)) inside = !inside;
        }
        prev = &cur;
    }
    return inside;
}

sg::Vec2 VRNPolygon::randomPointInside() const
{
    VRN_ASSERT(!m_points.empty(), "A random point needs a polygon with points");
    float minX = m_points.front().x;
    float maxX = minX;
    float minY = m_points.front().y;
    float maxY = minY;
    for (const sg::Vec2& p : m_points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    for (int draw = 0; draw < kMaxRandomDraws; ++draw) {
        const float x = randomFloat(minX, maxX);
        const float y = randomFloat(minY, maxY);
        const sg::Vec2 candidate(x, y);
        if (containsPoint(candidate, true)) return candidate;
    }
    // No interior worth the name (all vertices on a line): a vertex is on the border.
    return m_points.front();
}

sg::Vec2 VRNPolygon::nearestBoundaryPoint(const sg::Vec2& point) const
{
    const std::size_t n = m_points.size();
    // Edge i runs from vertex i to vertex i + 1; edges of zero length are left out.
    auto parameterOf = [&](std::size_t i) {
        return IsoMath::projectionParameter(m_points[(i + 1) % n], m_points[i], point);
    };
    auto degenerate = [&](std::size_t i) { return isDegenerate(m_points[i], m_points[(i + 1) % n]); };

    float previous = 0.0f;
    bool found = false;
    for (std::size_t k = n; k-- > 0;) {
        if (!degenerate(k)) {
            previous = parameterOf(k);
            found = true;
            break;
        }
    }
    if (!found) return point;

    for (std::size_t i = 0; i < n; ++i) {
        if (degenerate(i)) continue;
        const float t = parameterOf(i);
        if (previous <= 0.0f && t >= 1.0f) return m_points[i];
        if (t >= 0.0f && t <= 1.0f) {
            const sg::Vec2& from = m_points[i];
            const sg::Vec2& to = m_points[(i + 1) % n];
            const sg::Vec2 foot = IsoMath::lerpClamped(to, from, t);
            if (IsoMath::cross(foot - point, to - from) <= 0.0f) return foot;
        }
        previous = t;
    }
    return point;
}

}  // namespace Vrn
