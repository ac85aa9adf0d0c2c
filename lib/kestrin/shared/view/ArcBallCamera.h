#pragma once
// The perspective camera that orbits a target point on a horizontal circle. A replaceable zoom
// curve maps the zoom to the orbit's radius and height (and, when it writes them, to new
// projection values); the eye always looks at the target with y up. Owns its zoom curve, its
// change callback and the optional ground polygons that confine the eye and the target.

#include <functional>
#include <vector>

#include "2d/Camera.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

namespace Vrn {

class ArcBallCamera : public sg::Camera {
public:
    // (out radius, out height, out near plane, out far plane, out field of view, zoom).
    using ZoomCurve = std::function<void(float& radius, float& height, float& nearPlane, float& farPlane,
                                         float& fieldOfView, float zoom)>;
    using ChangeCallback = std::function<void()>;

    // Construction: a camera set up by initPerspective, autoreleased (null on failure).
    static ArcBallCamera* create(float fieldOfView, float aspectRatio, float nearPlane, float farPlane,
                                 float minZoom, float maxZoom);
    ArcBallCamera() = default;
    ~ArcBallCamera() override;
    bool initPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane, float minZoom,
                         float maxZoom);

    // Zoom.
    void setZoom(float zoom, bool unclamped = false);
    // Ignores a push past the limit the zoom already rests at.
    void zoomBy(float factor);
    void setZoomCurve(ZoomCurve curve);
    float getZoom() const { return m_zoom; }
    float getMinZoom() const { return m_minZoom; }
    float getMaxZoom() const { return m_maxZoom; }
    // Where the zoom lies in its range; 1 when the range is empty.
    float zoomFraction() const;

    // Orbit.
    void rotateBy(float degrees, bool unbounded = false);
    float getAngle() const { return m_angle; }
    float getRadius() const { return m_radius; }
    float getHeight() const { return m_height; }
    // The allowed range of the angle, in degrees.
    void setAngleLimits(float minDegrees, float maxDegrees);
    float getMinAngle() const { return m_minAngle; }
    float getMaxAngle() const { return m_maxAngle; }

    // Target and bounds.
    void setTarget(const sg::Vec3& point, bool unbounded = false);
    void moveTargetBy(const sg::Vec3& delta, bool unbounded = false);
    const sg::Vec3& getTarget() const { return m_target; }
    void setEyeBounds(const std::vector<sg::Vec2>& points);
    void setTargetBounds(const std::vector<sg::Vec2>& points);
    // Shifts of the eye polygon's last vertex (in tiles) as the angle leaves the middle of its range.
    void setSideOffsets(float first, float second);
    // While the zoom is at most the threshold the eye stays at base height + height.
    void setFloorClamp(float baseHeight, float zoomThreshold);
    void clearFloorClamp() { m_floorClamp = false; }

    // Questions about the view.
    // The visible height at the distance; a zoom that is not negative asks the zoom curve's
    // field of view for it instead of the current one.
    float visibleHeightAt(float distance, float zoom = -1.0f) const;
    float visibleWidthAt(float distance, float zoom = -1.0f) const;
    // The eye the target would give at the zoom and the current angle (no clamp, no bounds).
    sg::Vec3 eyePositionFor(const sg::Vec3& target, float zoom) const;

    // Frame updates: the change callback runs once in a frame that saw changes.
    void setChangeCallback(ChangeCallback callback) { m_onChange = std::move(callback); }
    bool isDirty() const { return m_dirty; }
    void update(float seconds) override;

private:
    void updateTransform();
    static void defaultZoomCurve(float& radius, float& height, float& nearPlane, float& farPlane, float& fieldOfView,
                                 float zoom);

    float m_radius = 0.0f;
    float m_height = 0.0f;
    float m_angle = 0.0f;
    float m_zoom = 1.0f;
    float m_minZoom = 0.0f;
    float m_maxZoom = 0.0f;
    float m_minAngle = 360.0f;
    float m_maxAngle = 0.0f;
    sg::Vec3 m_target;
    bool m_dirty = true;
    ZoomCurve m_zoomCurve;
    ChangeCallback m_onChange;
    std::vector<sg::Vec2> m_eyeBounds;
    std::vector<sg::Vec2> m_targetBounds;
    float m_firstSideOffset = 0.0f;
    float m_secondSideOffset = 0.0f;
    bool m_floorClamp = false;
    float m_floorBaseHeight = 0.0f;
    float m_floorZoomThreshold = 0.0f;
};

}  // namespace Vrn
