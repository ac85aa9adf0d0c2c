#include "view/ArcBallCamera.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#include "base/Director.h"
#include "common/Scene/IsoMath.h"
#include "common/Scene/VRNPolygon.h"
#include "core/PerformanceTimer.h"

namespace Vrn {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegreesToRadians = kPi / 180.0;

// Equality within a few units in the last place.
bool nearlyEqual(float a, float b, int32_t maxUlps = 6)
{
    if (a == b) return true;
    if (std::isnan(a) || std::isnan(b)) return false;
    if (std::signbit(a) != std::signbit(b)) return false;
    int32_t ia = 0;
    int32_t ib = 0;
    std::memcpy(&ia, &a, sizeof(ia));
    std::memcpy(&ib, &b, sizeof(ib));
    const int64_t diff = static_cast<int64_t>(ia) - static_cast<int64_t>(ib);
    return diff <= maxUlps && diff >= -maxUlps;
}

// Pulls the ground point into the polygon (edges count as inside); an empty polygon confines nothing.
bool confine(const std::vector<sg::Vec2>& points, const sg::Vec2& ground, sg::Vec2& inside)
{
    if (points.empty()) return false;
    const VRNPolygon polygon(points);
    if (polygon.containsPoint(ground, true)) return false;
    inside = polygon.nearestBoundaryPoint(ground);
    return true;
}

}  // namespace

ArcBallCamera* ArcBallCamera::create(float fieldOfView, float aspectRatio, float nearPlane, float farPlane,
                                     float minZoom, float maxZoom)
{
    auto* camera = new (std::nothrow) ArcBallCamera();
    if (!camera) return nullptr;
    if (!camera->initPerspective(fieldOfView, aspectRatio, nearPlane, farPlane, minZoom, maxZoom)) {
        delete camera;
        return nullptr;
    }
    camera->autorelease();
    return camera;
}

ArcBallCamera::~ArcBallCamera()
{
    m_zoomCurve = nullptr;
    m_onChange = nullptr;
}

void ArcBallCamera::defaultZoomCurve(float& radius, float& height, float&, float&, float&, float zoom)
{
    radius = 500.0f / zoom;
    height = 300.0f / zoom;
}

bool ArcBallCamera::initPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane,
                                    float minZoom, float maxZoom)
{
    m_minZoom = minZoom;
    m_maxZoom = maxZoom;
    m_zoomCurve = &ArcBallCamera::defaultZoomCurve;
    if (!sg::Camera::initPerspective(fieldOfView, aspectRatio, nearPlane, farPlane)) return false;
    updateTransform();
    setZoom(1.0f);
    scheduleEveryFrame();
    return true;
}

void ArcBallCamera::setZoom(float zoom, bool unclamped)
{
    if (!unclamped) zoom = std::max(m_minZoom, std::min(zoom, m_maxZoom));
    m_zoom = zoom;
    float nearPlane = nearDistance;
    float farPlane = farDistance;
    float fieldOfView = fovDegrees;
    if (m_zoomCurve) m_zoomCurve(m_radius, m_height, nearPlane, farPlane, fieldOfView, m_zoom);
    if (!nearlyEqual(nearPlane, nearDistance) || !nearlyEqual(farPlane, farDistance) ||
        !nearlyEqual(fieldOfView, fovDegrees)) {
        sg::Camera::initPerspective(fieldOfView, aspect, nearPlane, farPlane);
    }
    updateTransform();
}

void ArcBallCamera::zoomBy(float factor)
{
    if (nearlyEqual(m_zoom, m_minZoom) && factor < 1.0f) return;
    if (nearlyEqual(m_zoom, m_maxZoom) && factor > 1.0f) return;
    setZoom(m_zoom * factor);
}

void ArcBallCamera::setZoomCurve(ZoomCurve curve)
{
    m_zoomCurve = std::move(curve);
    setZoom(m_zoom);
}

float ArcBallCamera::zoomFraction() const
{
    const float fraction = (m_zoom - m_minZoom) / (m_maxZoom - m_minZoom);
    return std::isnan(fraction) ? 1.0f : fraction;
}

void ArcBallCamera::setAngleLimits(float minDegrees, float maxDegrees)
{
    m_minAngle = minDegrees;
    m_maxAngle = maxDegrees;
}

void ArcBallCamera::rotateBy(float degrees, bool unbounded)
{
    if (nearlyEqual(degrees, 0.0f)) return;
    const float before = m_angle;
    const double fullTurn = 2.0 * kPi;
    double angle = std::fmod(static_cast<double>(m_angle) + static_cast<double>(degrees) * kDegreesToRadians, fullTurn);
    if (angle < 0.0) angle += fullTurn;
    // The orbit never rests at a right angle.
    const double step = std::max(static_cast<double>(degrees) / 10.0, 0.1) * kDegreesToRadians;
    while (std::fabs(angle - 90.0 * kDegreesToRadians) <= 0.1 * kDegreesToRadians) angle += step;
    float clamped = std::min(static_cast<float>(angle), static_cast<float>(m_maxAngle * kDegreesToRadians));
    clamped = std::max(clamped, static_cast<float>(m_minAngle * kDegreesToRadians));
    m_angle = clamped;
    if (nearlyEqual(m_angle, before)) return;
    if (m_firstSideOffset + m_secondSideOffset > 0.0f) {
        setTarget(m_target, unbounded);
    } else {
        updateTransform();
    }
}

void ArcBallCamera::setTarget(const sg::Vec3& point, bool unbounded)
{
    m_target = point;
    updateTransform();
    if (unbounded) return;

    if (!m_eyeBounds.empty()) {
        const sg::Vec3 eye = getPosition3D();
        const sg::Vec2 ground(eye.x, eye.z);
        const float mid = (m_minAngle + m_maxAngle) / 2.0f;
        float n = (m_angle / static_cast<float>(kDegreesToRadians) - mid) / (m_maxAngle - mid);
        if (!std::isfinite(n)) n = 0.0f;
        const float a = n > 0.0f ? m_firstSideOffset : m_secondSideOffset;
        const float b = n > 0.0f ? m_secondSideOffset : m_firstSideOffset;
        // A world point (X, Y) on the ground is the 3D point (X, 0, -Y).
        std::vector<sg::Vec2> shifted = m_eyeBounds;
        if (a * n != 0.0f || b * n != 0.0f) {
            const sg::Vec2 world = IsoMath::tileToWorld(a * n, b * n);
            shifted.back().x -= world.x;
            shifted.back().y -= -world.y;
        }
        sg::Vec2 nearest;
        if (confine(shifted, ground, nearest)) {
            m_target.x -= ground.x - nearest.x;
            m_target.z -= ground.y - nearest.y;
            updateTransform();
        }
    }

    sg::Vec2 nearest;
    if (confine(m_targetBounds, sg::Vec2(m_target.x, m_target.z), nearest)) {
        m_target.x = nearest.x;
        m_target.z = nearest.y;
        updateTransform();
    }
}

void ArcBallCamera::moveTargetBy(const sg::Vec3& delta, bool unbounded) { setTarget(m_target + delta, unbounded); }

void ArcBallCamera::setEyeBounds(const std::vector<sg::Vec2>& points) { m_eyeBounds = points; }

void ArcBallCamera::setTargetBounds(const std::vector<sg::Vec2>& points) { m_targetBounds = points; }

void ArcBallCamera::setSideOffsets(float first, float second)
{
    m_firstSideOffset = first;
    m_secondSideOffset = second;
}

void ArcBallCamera::setFloorClamp(float baseHeight, float zoomThreshold)
{
    m_floorBaseHeight = baseHeight;
    m_floorZoomThreshold = zoomThreshold;
    m_floorClamp = true;
}

float ArcBallCamera::visibleHeightAt(float distance, float zoom) const
{
    float fieldOfView = fovDegrees;
    if (zoom >= 0.0f && m_zoomCurve) {
        float radius = m_radius;
        float height = m_height;
        float nearPlane = nearDistance;
        float farPlane = farDistance;
        m_zoomCurve(radius, height, nearPlane, farPlane, fieldOfView, zoom);
    }
    return distance * 2.0f * std::tan(fieldOfView * static_cast<float>(kDegreesToRadians) / 2.0f);
}

float ArcBallCamera::visibleWidthAt(float distance, float zoom) const
{
    const sg::Size& window = sg::Director::getInstance()->getWindowSize();
    if (window.height <= 0.0f) return 0.0f;
    return visibleHeightAt(distance, zoom) * window.width / window.height;
}

sg::Vec3 ArcBallCamera::eyePositionFor(const sg::Vec3& target, float zoom) const
{
    float radius = m_radius;
    float height = m_height;
    float nearPlane = nearDistance;
    float farPlane = farDistance;
    float fieldOfView = fovDegrees;
    if (m_zoomCurve) m_zoomCurve(radius, height, nearPlane, farPlane, fieldOfView, zoom);
    return sg::Vec3(-radius * std::sin(m_angle), height, radius * std::cos(m_angle)) + target;
}

void ArcBallCamera::updateTransform()
{
    sg::Vec3 eye(-m_radius * std::sin(m_angle), m_height, m_radius * std::cos(m_angle));
    if (m_floorClamp && m_zoom <= m_floorZoomThreshold) eye.y -= m_target.y - m_floorBaseHeight;
    eye += m_target;
    setPosition3D(eye);
    lookAtPoint(m_target, sg::Vec3(0.0f, 1.0f, 0.0f));
    m_dirty = true;
}

void ArcBallCamera::update(float seconds)
{
    sg::Camera::update(seconds);
    if (!m_dirty) return;
    viewVolumeStale = true;
    PerformanceTimer timer("ArcBallCamera update");
    if (m_onChange) m_onChange();
    m_dirty = false;
}

}  // namespace Vrn
