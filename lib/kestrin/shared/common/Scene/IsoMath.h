#pragma once
// Isometric grid and world-plane conversions, small 2D vector helpers, rays under window
// points, world-to-window projection and subtree opacity cascading.
//
// World points (2D) lie on the ground: (X, Y) is the 3D point (X, height, -Y), the ground
// being the 3D plane y = 0.

#include "math/Rect.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

namespace sg {
struct AABB;
class Camera;
class Node;
struct Ray;
}  // namespace sg

namespace Vrn {

namespace IsoMath {

// The game's tile size in world units. The game registers its source at start-up; each
// conversion reads it once, on first use, and keeps it for the rest of the process.
using TileSizeSource = int (*)();
void setTileSizeSource(TileSizeSource source);

sg::Vec2 tileToWorld(const sg::Vec2& tile);
sg::Vec2 tileToWorld(float x, float y);
sg::Vec2 worldToTile(const sg::Vec2& world);
sg::Vec2 worldToTile(float x, float y);
// The tile of a 3D world point (its height is ignored).
sg::Vec2 worldVec3ToTile(const sg::Vec3& world);
// The tile under the ray's ground hit, taken in the node's space.
sg::Vec2 nodePointToTile(const sg::Ray& ray, sg::Node* node);

// Any point type of two float members x and y.
template <class Point>
sg::Vec2 toVec2(const Point& point)
{
    return sg::Vec2(point.x, point.y);
}

float distance(const sg::Vec2& a, const sg::Vec2& b);
float distanceSquared(const sg::Vec2& a, const sg::Vec2& b);
float dot(const sg::Vec2& a, const sg::Vec2& b);
float cross(const sg::Vec2& a, const sg::Vec2& b);
// Where p projects on the line from a (0) to b (1).
float projectionParameter(const sg::Vec2& a, const sg::Vec2& b, const sg::Vec2& p);
sg::Vec2 lerpClamped(const sg::Vec2& a, const sg::Vec2& b, float t);
// Clockwise for a positive angle (radians), y up.
sg::Vec2 rotateAround(const sg::Vec2& point, const sg::Vec2& centre, float angle);
// Tolerance 1e-4 measured along y (along x for a nearly vertical line).
bool isPointOnLine(const sg::Vec2& p, const sg::Vec2& a, const sg::Vec2& b);
// Within the segment's bounding box (ends included) and on its line.
bool isPointOnSegment(const sg::Vec2& p, const sg::Vec2& a, const sg::Vec2& b);

}  // namespace IsoMath

// The 3D world point of a play-space (tile) point at a height in tiles: (w.x, height x tile
// size, -w.y), w being the tile's world point.
sg::Vec3 playSpaceTo3D(const sg::Vec2& tile, float height);

// The ray from the camera through a window point (y counted down from the top edge); its
// direction is of unit length.
sg::Ray screenPointToRay(const sg::Vec2& windowPoint, sg::Camera* camera);
// Where the ray meets the ground plane; the ray's origin when it runs parallel to it. A ray
// pointing away from the ground gives the point behind its origin.
sg::Vec3 intersectGroundPlane(const sg::Ray& ray);
// The window point of a world point, y counted up from the bottom edge.
sg::Vec2 worldToScreen(const sg::Vec3& world, sg::Camera* camera);
// The window rectangle around the box's eight projected corners.
sg::Rect worldBoxToScreenRect(const sg::AABB& box, sg::Camera* camera);
// The point of the line through a and b nearest to p (a itself when a and b coincide).
sg::Vec3 closestPointOnLine(const sg::Vec3& a, const sg::Vec3& b, const sg::Vec3& p);
// Whether the world point falls within the node's content rectangle, edges included.
bool nodeContainsWorldPoint(sg::Node* node, const sg::Vec2& worldPoint);
// Sets the cascade-opacity flag on the node and on all its descendants.
void recursivelySetCascadeOpacity(sg::Node* node, bool enabled);

}  // namespace Vrn
