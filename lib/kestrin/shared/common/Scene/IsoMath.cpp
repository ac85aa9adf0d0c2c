#include "common/Scene/IsoMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "2d/Camera.h"
#include "2d/Node.h"
#include "base/Director.h"
#include "common/DLog.h"
#include "math/AABB.h"
#include "math/Mat4.h"
#include "math/Ray.h"
#include "math/Vec4.h"

namespace Vrn {
namespace IsoMath {
namespace {

TileSizeSource g_tileSizeSource = nullptr;

// The square root of one half in single precision.
const float kRotation = 0.70710677f;
const float kNegativeRotation = -0.70710677f;
const float kLineTolerance = 1e-4f;

float readTileSize()
{
    VRN_ASSERT(g_tileSizeSource != nullptr, "No tile size source is registered");
    return static_cast<float>(g_tileSizeSource());
}

}  // namespace

void setTileSizeSource(TileSizeSource source)
{
    g_tileSizeSource = source;
}

sg::Vec2 tileToWorld(float x, float y)
{
    static const float tileSize = readTileSize();
    return sg::Vec2(kRotation * tileSize * (x - y), kNegativeRotation * tileSize * (x + y));
}

sg::Vec2 tileToWorld(const sg::Vec2& tile)
{
    return tileToWorld(tile.x, tile.y);
}

}  // namespace IsoMath

sg::Vec3 playSpaceTo3D(const sg::Vec2& tile, float height)
{
    static const float tileSize = IsoMath::readTileSize();
    const sg::Vec2 world = IsoMath::tileToWorld(tile);
    return sg::Vec3(world.x, height * tileSize, -world.y);
}

namespace IsoMath {

sg::Vec2 worldToTile(float x, float y)
{
    static const float tileSize = readTileSize();
    const float tx = x / tileSize;
    const float ty = y / tileSize;
    return sg::Vec2(kRotation * (tx - ty), -(kRotation * (ty + tx)));
}

sg::Vec2 worldToTile(const sg::Vec2& world)
{
    return worldToTile(world.x, world.y);
}

sg::Vec2 worldVec3ToTile(const sg::Vec3& world)
{
    return worldToTile(world.x, -world.z);
}

sg::Vec2 nodePointToTile(const sg::Ray& ray, sg::Node* node)
{
    VRN_ASSERT(node != nullptr, "nodePointToTile needs a node");
    const sg::Vec3 ground = intersectGroundPlane(ray);
    return worldVec3ToTile(node->worldPointToNodeSpace3D(ground));
}

float distance(const sg::Vec2& a, const sg::Vec2& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

float distanceSquared(const sg::Vec2& a, const sg::Vec2& b)
{
    const sg::Vec2 d = b - a;
    return d.x * d.x + d.y * d.y;
}

float dot(const sg::Vec2& a, const sg::Vec2& b)
{
    return a.x * b.x + a.y * b.y;
}

float cross(const sg::Vec2& a, const sg::Vec2& b)
{
    return a.x * b.y - a.y * b.x;
}

float projectionParameter(const sg::Vec2& a, const sg::Vec2& b, const sg::Vec2& p)
{
    const sg::Vec2 ab = b - a;
    return dot(ab, p - a) / dot(ab, ab);
}

sg::Vec2 lerpClamped(const sg::Vec2& a, const sg::Vec2& b, float t)
{
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * clamped;
}

sg::Vec2 rotateAround(const sg::Vec2& point, const sg::Vec2& centre, float angle)
{
    const sg::Vec2 d = point - centre;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return centre + sg::Vec2(c * d.x + s * d.y, c * d.y - s * d.x);
}

bool isPointOnLine(const sg::Vec2& p, const sg::Vec2& a, const sg::Vec2& b)
{
    const float dx = b.x - a.x;
    if (std::fabs(dx) <= kLineTolerance) return std::fabs(p.x - a.x) < kLineTolerance;
    const float slope = (b.y - a.y) / dx;
    const float intercept = a.y - a.x * slope;
    return std::fabs(p.x * slope + intercept - p.y) < kLineTolerance;
}

bool isPointOnSegment(const sg::Vec2& p, const sg::Vec2& a, const sg::Vec2& b)
{
    if (p.x < std::min(a.x, b.x) || p.x > std::max(a.x, b.x)) return false;
    if (p.y < std::min(a.y, b.y) || p.y > std::max(a.y, b.y)) return false;
    return isPointOnLine(p, a, b);
}

}  // namespace IsoMath

sg::Ray screenPointToRay(const sg::Vec2& windowPoint, sg::Camera* camera)
{
    VRN_ASSERT(camera != nullptr, "screenPointToRay needs a camera");
    const sg::Size window = sg::Director::getInstance()->getWindowSize();
    const sg::Vec3 nearSource(windowPoint.x, windowPoint.y, 0.0f);
    const sg::Vec3 farSource(windowPoint.x, windowPoint.y, -1.0f);
    sg::Vec3 nearPoint;
    sg::Vec3 farPoint;
    camera->screenToWorld(window, &nearSource, &nearPoint);
    camera->screenToWorld(window, &farSource, &farPoint);
    sg::Vec3 direction = nearPoint - farPoint;
    direction.normalize();
    return sg::Ray(nearPoint, direction);
}

sg::Vec3 intersectGroundPlane(const sg::Ray& ray)
{
    if (ray.direction.y == 0.0f) return ray.origin;
    const float t = -ray.origin.y / ray.direction.y;
    return ray.origin + ray.direction * t;
}

sg::Vec2 worldToScreen(const sg::Vec3& world, sg::Camera* camera)
{
    VRN_ASSERT(camera != nullptr, "worldToScreen needs a camera");
    const sg::Size window = sg::Director::getInstance()->getWindowSize();
    sg::Vec4 clip(world.x, world.y, world.z, 1.0f);
    camera->currentViewProjection().transformVector(&clip);
    const float w = window.width;
    const float h = window.height;
    return sg::Vec2(w / 2.0f + clip.x * w / (2.0f * clip.w), h / 2.0f + clip.y * h / (2.0f * clip.w));
}

sg::Rect worldBoxToScreenRect(const sg::AABB& box, sg::Camera* camera)
{
    std::array<sg::Vec3, 8> corners;
    box.getCorners(corners.data());
    float minX = std::numeric_limits<float>::max();
    float minY = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = std::numeric_limits<float>::lowest();
    for (const sg::Vec3& corner : corners) {
        const sg::Vec2 p = worldToScreen(corner, camera);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return sg::Rect(minX, minY, maxX - minX, maxY - minY);
}

sg::Vec3 closestPointOnLine(const sg::Vec3& a, const sg::Vec3& b, const sg::Vec3& p)
{
    const sg::Vec3 u = b - a;
    const float lengthSquared = u.dot(u);
    if (lengthSquared == 0.0f) return a;
    return a + u * ((p - a).dot(u) / lengthSquared);
}

bool nodeContainsWorldPoint(sg::Node* node, const sg::Vec2& worldPoint)
{
    if (!node) return false;
    const sg::Vec2 local = node->worldPointToNodeSpace(worldPoint);
    const sg::Size& size = node->getContentSize();
    return sg::Rect(0.0f, 0.0f, size.width, size.height).containsPoint(local);
}

void recursivelySetCascadeOpacity(sg::Node* node, bool enabled)
{
    if (!node) return;
    node->setCascadeOpacityEnabled(enabled);
    for (sg::Node* child : node->getChildNodes()) recursivelySetCascadeOpacity(child, enabled);
}

}  // namespace Vrn
