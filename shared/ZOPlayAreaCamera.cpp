// The campus play area's camera: its set-up from "mainCam", the zoom curve, the bounds, what
// follows every move, centring on entities, the login snap onto the quad, the sprite fade and
// the switch to the playspace's other cameras.

#include <algorithm>
#include <cmath>

#include "Building.h"
#include "Campus.h"
#include "CameraInfo.h"
#include "CameraManager.h"
#include "DooberManager.h"
#include "DooberTypes.h"
#include "GameLogicParameters.h"
#include "PanInfoStruct.h"
#include "RentBuilding.h"
#include "ZOPlayArea.h"
#include "ZOPlayAreaNotes.h"
#include "ZOPlaySprite.h"
#include "3d/Sprite3D.h"
#include "base/Director.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "common/Scene/IsoMath.h"
#include "deco/Actor.h"
#include "deco/PlaySprite.h"
#include "deco/TiledEntity.h"
#include "deco/TooltipLayer.h"
#include "math/AABB.h"
#include "math/Ray.h"
#include "view/ArcBallCamera.h"
#include "view/Model3DConfig.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

namespace {

constexpr const char* kMainCameraId = "mainCam";
constexpr float kStartTargetHeight = 100.0f;
constexpr float kPanYaw = 90.1f;
constexpr float kMinYaw = 80.0f;
constexpr float kMaxYaw = 100.0f;
constexpr float kBoundOffsetFirst = 10.0f;
constexpr float kBoundOffsetSecond = 5.0f;
constexpr float kCloseUpZoom = 30.0f;
constexpr float kCentringTurn = 0.7871434f;  // 45.1 degrees
constexpr float kSunPlaneOffset = 2000.0f;
constexpr float kSunPlaneMinX = -245.0f;
constexpr float kTapAwayPanTime = 0.5f;
constexpr uint16_t kInterfaceCameraFlag = 4;
constexpr const char* kQuadId = "quad";

Notif::NC<Notif::Generic>& nc() { return Notif::NC<Notif::Generic>::instance(); }

float tileSize() { return IsoMath::tileToWorld(1.0f, 0.0f).length(); }

// Whether a sprite fades near the camera: a building's own answer; other sprites keep opacity 1
// until their game sprites answer for themselves.
bool spriteFadesNearCamera(PlaySprite& sprite)
{
    auto* gameSprite = dynamic_cast<ZOPlaySprite*>(&sprite);
    return gameSprite && gameSprite->fadesNearCamera();
}

// The ground direction the camera looks along (x and z), of unit length.
sg::Vec2 viewDirection(const ArcBallCamera& camera)
{
    const sg::Vec3 eye = camera.getPosition3D();
    const sg::Vec3 target = camera.getTarget();
    sg::Vec2 direction(target.x - eye.x, target.z - eye.z);
    const float length = direction.length();
    if (length > 0.0f) direction = direction * (1.0f / length);
    return direction;
}

// Quarter turns of a 2D vector: +90 degrees is (-y, x).
sg::Vec2 turnLeft(const sg::Vec2& v) { return sg::Vec2(-v.y, v.x); }
sg::Vec2 turnRight(const sg::Vec2& v) { return sg::Vec2(v.y, -v.x); }

float distanceToBox(const sg::Vec3& p, const sg::AABB& box)
{
    const float dx = std::max({box.min.x - p.x, 0.0f, p.x - box.max.x});
    const float dy = std::max({box.min.y - p.y, 0.0f, p.y - box.max.y});
    const float dz = std::max({box.min.z - p.z, 0.0f, p.z - box.max.z});
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

// ---- set-up

void ZOPlayArea::campusZoomCurve(float& distance, float& height, float& nearPlane, float& farPlane,
                                 float& fieldOfView, float zoom, float minSnap, float targetHeight)
{
    distance = 50.0f * zoom;
    const float shifted = zoom - 45.0f;
    const double logistic = 100.0 / (std::pow(2.72, -0.07 * static_cast<double>(shifted)) + 1.0) - 16.0;
    height = static_cast<float>(logistic) * 50.0f;
    if (targetHeight > height) height = targetHeight;
    nearPlane = std::max(height - 4000.0f, 200.0f);
    farPlane = nearPlane + 40000.0f;
    fieldOfView = zoom < minSnap ? 25.0f + (minSnap - zoom) / 5.0f : 25.0f;
}

void ZOPlayArea::initCamera()
{
    CameraManager& cameras = CameraManager::instance();
    sg::Camera* made = cameras.createCamera(kMainCameraId);
    m_mainCamera = dynamic_cast<ArcBallCamera*>(made);
    m_camera = m_mainCamera;
    cameras.setMainCamera(made);

    const CameraInfo* info = cameras.getConfig(kMainCameraId);
    m_minZoom = info->minZoom;
    m_maxZoom = info->maxZoom;
    m_minSnap = info->minSnap;
    m_maxSnap = info->maxSnap;
    m_fadeDistance = info->fadeDistance;
    m_fadeFactor = info->fadeFactor;

    attachChild(made);
    if (!m_mainCamera) return;
    updateCameraBounds();

    // The curve reads the snap limit and the target through the camera it is installed on.
    ArcBallCamera* camera = m_mainCamera;
    const float minSnap = m_minSnap;
    camera->setZoomCurve([camera, minSnap](float& distance, float& height, float& nearPlane, float& farPlane,
                                           float& fieldOfView, float zoom) {
        campusZoomCurve(distance, height, nearPlane, farPlane, fieldOfView, zoom, minSnap, camera->getTarget().y);
    });
    camera->setZoom(startCameraZoom());
    camera->setAngleLimits(kMinYaw, kMaxYaw);
    camera->rotateBy(kPanYaw);

    const std::weak_ptr<Lifetime::tag> alive = m_playLifetime.token();
    camera->setChangeCallback([this, alive] {
        if (!alive.expired()) onCameraMoved(sg::Rect(), 1.0f);
    });

    setCameraTarget(startCameraTarget(), false);

    if (auto* root = ViewControllerManager::getInstance().getRootLayer())
        root->setCameraMask(kInterfaceCameraFlag, true);
}

void ZOPlayArea::updateCameraBounds()
{
    if (!m_mainCamera || !m_campus) return;
    const Campus::TileBounds& bounds = m_campus->tileBounds();
    const float x0 = bounds.min.x;
    const float y0 = bounds.min.y;
    const float x1 = bounds.max.x;
    const float y1 = bounds.max.y;
    auto ground = [](float x, float y) {
        const sg::Vec3 world = playSpaceTo3D(sg::Vec2(x, y), 0.0f);
        return sg::Vec2(world.x, world.z);
    };
    const std::vector<sg::Vec2> inner{ground(x0, y0), ground(x1 + 2.0f, y0), ground(x1 + 2.0f, y1),
                                      ground(x0 - 5.0f, y1 + 5.0f)};
    const std::vector<sg::Vec2> outer{ground(x0 - 15.0f, y0 - 15.0f), ground(x1 + 15.0f, y0 - 15.0f),
                                      ground(x1 + 15.0f, y1 + 15.0f), ground(x0 - 20.0f, y1 + 20.0f)};
    m_mainCamera->setTargetBounds(inner);
    m_mainCamera->setEyeBounds(outer);
    m_mainCamera->setSideOffsets(kBoundOffsetFirst, kBoundOffsetSecond);
}

sg::Vec3 ZOPlayArea::startCameraTarget()
{
    sg::Vec3 target = playSpaceTo3D(GameLogicParameters::instance().startCameraCenter, 0.0f);
    target.y = kStartTargetHeight;
    return target;
}

float ZOPlayArea::startCameraZoom() { return GameLogicParameters::instance().startZoom; }

// ---- following the camera

void ZOPlayArea::onCameraMoved(const sg::Rect& rect, float value)
{
    applyToAllSprites(rect, value);
    if (TooltipLayer* layer = getTooltipLayer()) {
        layer->setZoomScale(1.0f);
        layer->refreshOpacityFactor();
    }
    DooberManager::local().rescaleSprites(DooberSpaceType::Campus, 1.0f);
    if (m_sunPlane && m_mainCamera && m_sunPlane->getParentNode()) {
        const sg::Vec3 world = m_mainCamera->nodePointToWorldSpace3D(sg::Vec3());
        const sg::Vec3 local = m_sunPlane->getParentNode()->worldPointToNodeSpace3D(world);
        sg::Vec3 position = m_sunPlane->getPosition3D();
        position.x = std::max(local.x + kSunPlaneOffset, kSunPlaneMinX);
        m_sunPlane->setPosition3D(position);
    }
    nc().post(CameraChangedNote{});
}

void ZOPlayArea::setCameraTarget(const sg::Vec3& point, bool ignoreCameraBounds)
{
    if (!m_mainCamera) return;
    // The game's decorate cursor follows the target once it exists.
    m_mainCamera->setTarget(point, ignoreCameraBounds);
}

void ZOPlayArea::saveZoom()
{
    if (m_mainCamera) m_savedZoom = m_mainCamera->getZoom();
}

void ZOPlayArea::setZoomAndSave(bool allowZoomBeyondLimits, float zoom)
{
    if (!m_mainCamera) return;
    m_mainCamera->setZoom(zoom, allowZoomBeyondLimits);
    saveZoom();
}

// ---- centring

float ZOPlayArea::centringZoomFor(const TiledEntity& entity)
{
    if (const auto* building = dynamic_cast<const Building*>(&entity))
        return building->isUnderConstruction() || building->isUpgrading() ? 55.0f : 40.0f;
    return entity.labelHeight();
}

void ZOPlayArea::centerOnEntity(const CenterCameraInfo& info)
{
    VRN_ASSERT(info.horizontalRatio >= 0.0f && info.horizontalRatio <= 1.0f,
               "TiledEntity::centerOnEntity horizontalRatio must be between 0, 1 inclusive.");
    auto* entity = dynamic_cast<TiledEntity*>(info.entity);
    if (!entity || !m_mainCamera) return;
    ArcBallCamera& camera = *m_mainCamera;

    const sg::Vec3 focus = entity->getFocusPoint();
    sg::Vec3 point = focus;
    // Turned counter-clockwise, so that the offset runs up and down the screen at the pan yaw.
    const float cosine = std::cos(kCentringTurn);
    const float sine = std::sin(kCentringTurn);
    const sg::Vec2 turned(info.offset.x * cosine - info.offset.y * sine,
                          info.offset.x * sine + info.offset.y * cosine);
    point += playSpaceTo3D(turned, 0.0f);
    point.y += info.elevation * tileSize();

    const float zoom = info.zoom == -1.0f ? centringZoomFor(*entity) : info.zoom;

    const sg::Vec3 eye = camera.eyePositionFor(point, zoom);
    const float distance = (focus - eye).length();
    const float width = camera.visibleWidthAt(distance, zoom);

    const sg::Vec2 direction = viewDirection(camera);
    const double shift = -(static_cast<double>(width) * (static_cast<double>(info.horizontalRatio) - 0.5));
    const sg::Vec2 side = turnLeft(direction);
    point.x += static_cast<float>(side.x * shift);
    point.z += static_cast<float>(side.y * shift);

    if (zoom < kCloseUpZoom && info.closeUp) {
        m_closeUpActive = true;
        const float nearWidth = camera.visibleWidthAt(200.0f);
        const sg::Vec2 u = turnRight(direction) * -(nearWidth * (info.horizontalRatio - 0.5f));
        m_closeUpFrom = IsoMath::worldVec3ToTile(camera.eyePositionFor(point, zoom)) +
                        IsoMath::worldVec3ToTile(sg::Vec3(u.x, 100.0f, u.y));
        m_closeUpTo = entity->getPosition();
        const auto sprite = getActorSprites().find(dynamic_cast<Actor*>(entity));
        m_closeUpNode = sprite == getActorSprites().end() ? nullptr : sprite->second;
    }

    const sg::Vec2 tile = IsoMath::worldVec3ToTile(point);

    if (info.tapAwayPan) {
        PanInfoStruct back(tile, kTapAwayPanTime, camera.getZoom());
        back.height = camera.getTarget().y / tileSize();
        back.keepCurrentHeight = false;
        back.panConfigName = "tapAwayPan";
        m_tapAwayPan = std::make_unique<TapAwayPan>();
        m_tapAwayPan->entity = entity;
        m_tapAwayPan->pan = std::make_unique<PanInfoStruct>(std::move(back));
        m_tapAwayEntity = entity;
    }

    PanInfoStruct pan(tile, info.duration, zoom);
    pan.anchor = sg::Vec2(0.5f, 0.5f);
    pan.height = point.y / tileSize();
    pan.keepCurrentZoom = false;
    pan.keepCurrentHeight = false;
    pan.allowZoomBeyondLimits = true;
    pan.endCloseUp = false;
    pan.callback = info.callback;
    pan.panConfigName = info.name;
    pan.offset = info.panOffset;
    pan.zoomOffset = info.zoomOffset;
    nc().post(pan);
}

void ZOPlayArea::centerOnBuilding(TiledEntity* building, const std::string& name, sg::Action* callback,
                                  bool tapAwayPan, const sg::Vec3& panOffset, float duration, float offsetX,
                                  float offsetY, float horizontalRatio, float zoom, float zoomOffset)
{
    if (!building) return;
    CenterCameraInfo info(building, name, duration);
    info.elevation = building->getElevation();
    info.offset = sg::Vec2(offsetX, offsetY);
    info.horizontalRatio = horizontalRatio;
    info.zoom = zoom;
    info.callback = callback;
    info.tapAwayPan = tapAwayPan;
    info.panOffset = panOffset;
    info.zoomOffset = zoomOffset;
    info.closeUp = false;
    centerOnEntity(info);
}

// ---- the login snap

void ZOPlayArea::setQuadSnap(bool enable)
{
    const bool wasEnabled = m_maxSnapEnabled;
    m_maxSnapEnabled = enable;
    if (wasEnabled || !enable || !m_mainCamera || !(m_mainCamera->getZoom() > m_maxSnap) || !m_campus) return;
    const std::vector<Building*> quads = m_campus->buildingsWithId(kQuadId, true);
    if (quads.empty()) return;
    centerOnBuilding(quads.front(), "loginQuadSnap", nullptr, true, sg::Vec3(), 0.5f, 0.0f, -1.5f, 0.5f, -1.0f,
                     0.0f);
}

void ZOPlayArea::refreshQuadSnap()
{
    bool waiting = false;
    if (m_campus) {
        for (ZOPlaceable* placeable : m_campus->zoPlaceables()) {
            const auto* rent = dynamic_cast<const RentBuilding*>(placeable);
            if (rent && rent->isRentReady()) {
                waiting = true;
                break;
            }
        }
    }
    setQuadSnap(!waiting);
}

// ---- sprite fade

void ZOPlayArea::refreshSelection()
{
    if (!getCamera()) return;
    const sg::Size window = sg::Director::getInstance()->getWindowSize();
    const sg::Ray ray = screenPointToRay(sg::Vec2(window.width / 2.0f, window.height / 2.0f), getCamera());
    for (const auto& entry : getActorSprites()) refreshSpriteFade(entry.second, ray.origin, false);
    for (const auto& entry : getPlaceableSprites()) refreshSpriteFade(entry.second, ray.origin, false);
}

float ZOPlayArea::fadeOpacity(const sg::AABB& box, const std::vector<sg::AABB>& parts, const sg::Vec3& eye,
                              float fadeDistance, float fadeFactor)
{
    if (fadeDistance <= 0.0f) return 1.0f;
    float distance = distanceToBox(eye, box);
    if (distance >= fadeDistance) return 1.0f;
    if (parts.empty()) return distance / fadeFactor;
    distance = distanceToBox(eye, parts.front());
    for (const sg::AABB& part : parts) distance = std::min(distance, distanceToBox(eye, part));
    return distance < fadeDistance ? distance / fadeFactor : 1.0f;
}

float ZOPlayArea::closeUpOpacity(float opacity, const sg::Vec2& tile, bool isActor) const
{
    const float t = IsoMath::projectionParameter(m_closeUpFrom, m_closeUpTo, tile);
    const sg::Vec2 onSegment = m_closeUpFrom + (m_closeUpTo - m_closeUpFrom) * t;
    const float h = IsoMath::distance(tile, onSegment);
    if (t >= 0.0f && t <= 1.0f) return h < m_closeUpFadeScale ? 0.0f : opacity;
    if (isActor && t > 1.0f && t < 1.2f && h <= 1.0f) {
        const float ramp = (t - 1.0f) / 0.2f;
        return std::min(opacity, ramp * ramp);
    }
    return opacity;
}

void ZOPlayArea::refreshSpriteFade(sg::Node* node, const sg::Vec3& eye, bool force)
{
    auto* sprite = dynamic_cast<PlaySprite*>(node);
    if (!sprite) return;
    if (!spriteFadesNearCamera(*sprite) || sprite == m_closeUpNode) {
        sprite->setModelOpacity(1.0f, force);
        return;
    }
    // A sprite without a model record has no part boxes.
    static const std::vector<sg::AABB> noParts;
    const bool hasModel = !sprite->config().lods().empty();
    float opacity = fadeOpacity(sprite->getWorldAABB(), hasModel ? sprite->worldSubBoundingBoxes() : noParts, eye,
                                m_fadeDistance, m_fadeFactor);
    if (m_closeUpActive) {
        if (TiledEntity* entity = sprite->getEntity())
            opacity = closeUpOpacity(opacity, entity->getPosition(), dynamic_cast<Actor*>(entity) != nullptr);
    }
    sprite->setModelOpacity(opacity, force);
}

// ---- screen rectangles and playspace cameras

sg::Rect ZOPlayArea::screenRectForEntity(Entity* entity)
{
    auto* tiled = dynamic_cast<TiledEntity*>(entity);
    if (!tiled || !getCamera()) return sg::Rect();
    PlaySprite* sprite = nullptr;
    if (auto found = getPlaceableSprites().find(dynamic_cast<Placeable*>(tiled)); found != getPlaceableSprites().end())
        sprite = found->second;
    else if (auto actor = getActorSprites().find(dynamic_cast<Actor*>(tiled)); actor != getActorSprites().end())
        sprite = actor->second;
    if (!sprite) return sg::Rect();
    return worldBoxToScreenRect(sprite->getWorldAABB(), getCamera());
}

sg::Camera* ZOPlayArea::getPlayspaceCamForId(const std::string& id)
{
    // Combat cameras get the sprite pass as their moved hook once they exist.
    CameraManager& cameras = CameraManager::instance();
    return cameras.hasConfig(id) ? cameras.createCamera(id) : nullptr;
}

void ZOPlayArea::setPlayspaceCamera(sg::Camera* camera)
{
    if (!camera) return;
    m_camera = camera;
    CameraManager& cameras = CameraManager::instance();
    if (cameras.hasConfig(camera->getName())) {
        const CameraInfo* info = cameras.getConfig(camera->getName());
        m_fadeDistance = info->fadeDistance;
        m_fadeFactor = info->fadeFactor;
    }
    if (auto* orbit = dynamic_cast<ArcBallCamera*>(camera))
        orbit->setTarget(orbit->getTarget(), true);
    else
        camera->setPosition3D(camera->getPosition3D());
    applyToAllSprites(sg::Rect(), 1.0f);
}

}  // namespace Vrn
