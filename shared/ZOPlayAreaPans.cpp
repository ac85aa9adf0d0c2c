// The campus play area's camera moves: pan requests, the one-finger pan with its fling, the
// pinch with its snap-back, and the force-press zoom. Every callback handed to an action or to
// the scheduler is bound to the play area's lifetime: none runs once the play area is gone.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "Campus.h"
#include "Character.h"
#include "DooberManager.h"
#include "FloatCompare.h"
#include "GameLogicParameters.h"
#include "PanInfoStruct.h"
#include "Reward.h"
#include "SmoothScroll.h"
#include "ZOPlayArea.h"
#include "ZOPlayAreaNotes.h"
#include "ZOPlayer.h"
#include "2d/ActionEase.h"
#include "2d/ActionInterval.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "common/Scene/EngineActions.h"
#include "common/Scene/IsoMath.h"
#include "math/Ray.h"
#include "model/Player.h"
#include "view/ArcBallCamera.h"

namespace Vrn {

namespace {

constexpr float kPanYaw = 90.1f;
constexpr float kDefaultPanTime = 0.5f;
constexpr float kPanTargetHeight = 100.0f;
constexpr float kFlingMinDistance = 250.0f;
constexpr float kFlingMaxTime = 0.2f;
constexpr float kFlingTime = 1.6f;
constexpr float kSnapBackTime = 1.0f;
constexpr float kForcePressBackTime = 0.1f;
constexpr float kZoomAnchorAbove = 50.0f;
constexpr const char* kForceZoomPanName = "3dTouchZoom";
constexpr const char* kReduceFpsKey = "reduceFpsInterval";
constexpr double kRadiansToDegrees = 57.29578;

Notif::NC<Notif::Generic>& nc() { return Notif::NC<Notif::Generic>::instance(); }

float tileSize() { return playSpaceTo3D(sg::Vec2(), 1.0f).y; }

bool cameraAllowed()
{
    const auto player = Player::getCurrentPlayer();
    return !player || player->isInteractionAllowed(6);
}

bool characterTapAllowed(const std::string& id)
{
    const auto player = Player::getCurrentPlayer();
    return !player || player->isInteractionAllowed(2, id);
}

// The answer of a force press on a character once the player has finished a listed tutorial: a
// locked character stays a plain touch, one already rewarded asks nothing, any other gets the
// configured reward once per campus. Empty when the press falls through to the zoom.
std::optional<int32_t> forcePressCharacter(ZOPlayer& player, TiledEntity* entity)
{
    auto* character = dynamic_cast<Character*>(entity);
    if (!character || !characterTapAllowed(character->getId())) return std::nullopt;
    if (character->unlockState() != Character::Unlocked) return ZOPlayArea::kForcePressLocked;
    if (player.hasCampusRecord(kCampusKeyCharacter3dTouched, character->getId()))
        return ZOPlayArea::kForcePressNothing;
    const std::string& rewardId = GameLogicParameters::instance().touchCharacterRewardId3d;
    if (rewardId.empty()) return std::nullopt;
    DooberManager::local().awardWithDoobersAtBuilding(DooberSpaceType::Campus, Reward::fromRewardId(rewardId),
                                                      character, 1);
    player.addCampusRecord(kCampusKeyCharacter3dTouched, character->getId());
    return ZOPlayArea::kForcePressRewarded;
}

ZOPlayArea::GestureClock& gestureClock()
{
    static ZOPlayArea::GestureClock clock;
    return clock;
}

double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// ---- clock

void ZOPlayArea::setGestureClock(GestureClock clock) { gestureClock() = std::move(clock); }

double ZOPlayArea::gestureNow() { return gestureClock() ? gestureClock()() : steadySeconds(); }

// ---- pan requests

void ZOPlayArea::onPanToPosition(const PanInfoStruct& pan)
{
    if (pan.endCloseUp) {
        m_closeUpNode = nullptr;
        m_closeUpActive = false;
    }
    if (pan.ignore) return;
    if (pan.stopPlayAreaActions) stopAllNodeActions();

    const float currentZoom = m_mainCamera ? m_mainCamera->getZoom() : 0.0f;
    float zoom = pan.zoom;
    if (pan.useSavedZoom)
        zoom = m_savedZoom;
    else if (pan.keepCurrentZoom)
        zoom = currentZoom;

    sg::Vec3 target = playSpaceTo3D(pan.position, 0.0f);
    if (pan.keepCurrentHeight)
        target.y = m_mainCamera ? m_mainCamera->getTarget().y : 0.0f;
    else
        target.y = pan.height * tileSize();
    target += pan.offset;

    float duration = pan.duration;
    if (!pan.panConfigName.empty()) duration = panTimeFor(pan.panConfigName, kDefaultPanTime);
    // A duration that is no number is an immediate jump.
    if (std::isnan(duration)) duration = 0.0f;

    panTo(target, duration, zoom + pan.zoomOffset, pan.allowZoomBeyondLimits, pan.actionTag,
          pan.ignoreCameraBounds);

    stopActionWithTag(pan.actionTag);
    const std::weak_ptr<Lifetime::tag> alive = m_playLifetime.token();
    std::vector<sg::FiniteTimeAction*> steps{sg::DelayTime::make(std::max(duration, 0.0f))};
    if (auto* callback = dynamic_cast<sg::FiniteTimeAction*>(pan.callback.get())) steps.push_back(callback);
    steps.push_back(CallFunc::create([alive] {
        if (!alive.expired()) nc().post(CameraPanComplete{});
    }));
    sg::Action* sequence = sg::Sequence::make(steps);
    sequence->setTag(pan.actionTag);
    runNodeAction(sequence);
}

void ZOPlayArea::panTo(const sg::Vec3& target, float duration, float zoom, bool allowZoomBeyondLimits,
                       int actionTag, bool ignoreCameraBounds)
{
    ArcBallCamera* camera = m_mainCamera;
    if (!camera) {
        VRN_ASSERT(duration <= 0.0f, "Runnable cannot be NULL.");
        return;
    }
    camera->stopAllNodeActions();
    // A negative zoom, or one that is no number, keeps the current one.
    if (zoom < 0.0f || std::isnan(zoom)) zoom = camera->getZoom();
    if (!allowZoomBeyondLimits) zoom = std::clamp(zoom, m_minZoom, m_maxZoom);

    if (!(duration > 0.0f)) {
        camera->setZoom(zoom, allowZoomBeyondLimits);
        setCameraTarget(target, ignoreCameraBounds);
        return;
    }

    onFrameRateAdjust(FrameRateAdjustNote{true});
    const std::weak_ptr<Lifetime::tag> alive = m_playLifetime.token();

    auto* move = ChangeVecTo::create(
        target, [camera] { return camera->getTarget(); },
        [camera, alive](const sg::Vec3& point) {
            if (!alive.expired()) camera->setTarget(point, true);
        },
        duration);
    move->setTag(actionTag);

    const float startYaw = static_cast<float>(camera->getAngle() * kRadiansToDegrees);
    auto* turn = ChangeFloatTo::create(
        duration, kPanYaw, [startYaw] { return startYaw; },
        [camera, alive](float degrees) {
            if (alive.expired()) return;
            camera->rotateBy(degrees - static_cast<float>(camera->getAngle() * kRadiansToDegrees), true);
        });
    turn->setTag(actionTag);

    auto* zoomTo = ChangeFloatTo::create(
        duration, zoom, [camera] { return camera->getZoom(); },
        [camera, alive, allowZoomBeyondLimits](float value) {
            if (!alive.expired()) camera->setZoom(value, allowZoomBeyondLimits);
        });
    auto* restore = CallFunc::create([this, alive] {
        if (!alive.expired()) onFrameRateAdjust(FrameRateAdjustNote{false});
    });
    sg::Action* zoomThenRestore = sg::Sequence::make(zoomTo, restore);
    zoomThenRestore->setTag(actionTag);

    camera->runNodeAction(move);
    camera->runNodeAction(turn);
    camera->runNodeAction(zoomThenRestore);
}

void ZOPlayArea::focusOnEntity(float x, float y, float, float, float duration, float zoom)
{
    panTo(playSpaceTo3D(sg::Vec2(x, y), 0.0f), duration, zoom, false, PanInfoStruct::kDefaultActionTag, false);
}

void ZOPlayArea::panTo(const sg::Vec2& tile, float anchorX, float anchorY, float duration, float zoom)
{
    focusOnEntity(tile.x, tile.y, anchorX, anchorY, duration, zoom);
}

// ---- gestures

float ZOPlayArea::fieldOfViewFor(float zoom) const { return zoom < m_minSnap ? 25.0f + (m_minSnap - zoom) / 5.0f : 25.0f; }

sg::Vec3 ZOPlayArea::groundUnder(const sg::Vec2& screenPoint) const
{
    return intersectGroundPlane(screenPointToRay(screenPoint, m_mainCamera));
}

void ZOPlayArea::panAndZoom(const sg::Vec3& panDelta, const sg::Vec2& centre, const sg::Vec2& startCentre,
                            float scale, float rotation)
{
    if (!cameraAllowed() || !m_mainCamera) return;
    ArcBallCamera& camera = *m_mainCamera;
    if (!m_gestureActive) {
        // A gesture is timed and measured from its first step (a drag starts it at once).
        m_lastDragTime = gestureNow();
        m_dragPanTotal = sg::Vec3();
        onFrameRateAdjust(FrameRateAdjustNote{true});
    }
    m_gestureActive = true;

    m_closeUpNode = nullptr;
    m_closeUpActive = false;
    dropTapAwayPan();
    cancelHoldIndicator();

    stopAllNodeActions();
    camera.stopAllNodeActions();

    if (rotation != 0.0f) camera.rotateBy(rotation);

    if (withinUlps(scale, 1.0f, 6)) {
        sg::Vec3 step = worldPointToNodeSpace3D(panDelta) - worldPointToNodeSpace3D(sg::Vec3());
        if (fieldOfViewFor(camera.getZoom()) != 25.0f) {
            // The finger step turned counter-clockwise by the yaw lies along the ground as seen.
            const sg::Vec2 moved = centre - startCentre;
            const float cosine = std::cos(camera.getAngle());
            const float sine = std::sin(camera.getAngle());
            const sg::Vec2 fingers(moved.x * cosine - moved.y * sine, moved.x * sine + moved.y * cosine);
            step = sg::Vec3(fingers.x, 0.0f, fingers.y) * -5.0f;
        }
        m_dragPanTotal += step;
        camera.moveTargetBy(step);
        sg::Vec3 target = camera.getTarget();
        target.y = kPanTargetHeight;
        setCameraTarget(target, false);
    } else {
        const sg::Vec3 before = groundUnder(centre);
        camera.zoomBy(1.0f / scale);
        m_maxSnapEnabled = true;
        if (camera.getZoom() > kZoomAnchorAbove) {
            const sg::Vec3 after = groundUnder(centre);
            camera.moveTargetBy(sg::Vec3(-(before.x - after.x), 0.0f, before.z - after.z));
            }
    }

    m_pressedBuilding = nullptr;
    nc().post(UserPanNote{});
}

float ZOPlayArea::flingSpeedCap(float zoom)
{
    const float t = std::clamp((zoom - 45.0f) / (71.0f - 45.0f), 0.0f, 1.0f);
    return 3000.0f + (5000.0f - 3000.0f) * t;
}

void ZOPlayArea::panAndZoomEnded()
{
    const bool allowed = cameraAllowed();
    setTouchInProgress(false);
    m_gestureActive = false;
    ArcBallCamera* camera = m_mainCamera;
    if (!camera) return;

    const auto milliseconds = static_cast<int64_t>((gestureNow() - m_lastDragTime) * 1000.0);
    const float elapsed = std::max(static_cast<float>(milliseconds) / 1000.0f, 1.0f / 60.0f);
    const float distance = m_dragPanTotal.length();
    const float speed = std::min(distance / elapsed, flingSpeedCap(camera->getZoom()));

    const std::weak_ptr<Lifetime::tag> alive = m_playLifetime.token();
    if (distance > kFlingMinDistance && elapsed <= kFlingMaxTime && allowed) {
        camera->stopActionWithTag(kFlingTag);
        sg::Vec3 direction = m_dragPanTotal;
        direction.normalize();
        auto* fling = SmoothScroll::create(
            direction,
            [this, alive](const sg::Vec3& point) {
                if (!alive.expired()) setCameraTarget(point, false);
            },
            [camera] { return camera->getTarget(); }, kFlingTime, speed);
        fling->setTag(kFlingTag);
        camera->runNodeAction(fling);
        camera->runNodeAction(sg::Sequence::make(sg::DelayTime::make(kFlingTime), CallFunc::create([alive] {
                                                 if (!alive.expired()) nc().post(FrameRateAdjustNote{false});
                                             })));
    } else {
        onFrameRateAdjust(FrameRateAdjustNote{false});
    }

    restartIdleTimer();
    cancelHoldIndicator();

    if (!allowed) return;
    if (m_maxSnapEnabled && camera->getZoom() > m_maxSnap) {
        m_savedZoom = m_maxSnap;
        auto* snap = ChangeFloatTo::create(
            kSnapBackTime, m_maxSnap, [camera] { return camera->getZoom(); },
            [camera, alive](float zoom) {
                if (!alive.expired()) camera->setZoom(zoom);
            });
        sg::Action* eased = sg::EaseExponentialInOut::make(snap);
        eased->setTag(kSnapBackTag);
        camera->runNodeAction(eased);
    } else {
        m_savedZoom = camera->getZoom();
    }
}

// ---- force press

float ZOPlayArea::get3dTouchThresholdMin() { return GameLogicParameters::instance().touchThresholdMin3d; }

float ZOPlayArea::get3dTouchThresholdMax() { return GameLogicParameters::instance().touchThresholdMax3d; }

float ZOPlayArea::get3dTouchThresholdTap() { return GameLogicParameters::instance().touchThresholdTap3d; }

int32_t ZOPlayArea::on3dTouchBegan(sg::Vec2 point, const sg::Ray& ray)
{
    if (m_pressedBuilding) return kForcePressNothing;
    cancelHoldIndicator();
    if ((m_campus && m_campus->isRemote()) || m_roadMode || isDecorateMode()) return kForcePressNothing;
    if (pickDoober(point, ray)) {
        DooberManager::local().collectPendingDoobers();
        return kForcePressCollected;
    }
    auto* player = dynamic_cast<ZOPlayer*>(Player::getCurrentPlayer().get());
    if (player && player->hasFinishedListedTutorial())
        if (const auto answer = forcePressCharacter(*player, pickEntityOnRay(ray, point, m_actorSprites).entity))
            return *answer;
    if (!m_mainCamera) return kForcePressNothing;

    if (!m_pendingPan) {
        const sg::Vec3 target = m_mainCamera->getTarget();
        PanInfoStruct back(IsoMath::worldVec3ToTile(target), kForcePressBackTime,
                           std::min(m_maxSnap, m_mainCamera->getZoom()));
        back.height = target.y / tileSize();
        back.keepCurrentHeight = false;
        m_pendingPan = std::make_unique<PanInfoStruct>(std::move(back));
    }
    return kForcePressZoom;
}

float ZOPlayArea::forcePressDuration(float zoomDistance) const
{
    const float panTime = panTimeFor(kForceZoomPanName, kDefaultPanTime);
    const float t = zoomDistance / (m_maxSnap - GameLogicParameters::instance().touchZoomMin3d);
    return t >= 0.0f ? t * panTime : panTime;
}

void ZOPlayArea::startForcePressZoom(const PanInfoStruct& pan)
{
    m_mainCamera->stopActionWithTag(kSnapBackTag);
    unscheduleCallback(kReduceFpsKey);
    onFrameRateAdjust(FrameRateAdjustNote{true});
    const std::weak_ptr<Lifetime::tag> alive = m_playLifetime.token();
    scheduleCallbackOnce(
        [this, alive](float) {
            if (!alive.expired()) onFrameRateAdjust(FrameRateAdjustNote{false});
        },
        std::max(pan.duration, 0.0f), kReduceFpsKey);
    onPanToPosition(pan);
    nc().post(UserPanNote{});
}

void ZOPlayArea::on3dTouchPanAndZoom(sg::Vec2 /*point*/, bool pressed)
{
    ArcBallCamera* camera = m_mainCamera;
    if (!camera) return;
    const float zoomMin = GameLogicParameters::instance().touchZoomMin3d;
    const float zoom = camera->getZoom();
    if (pressed) {
        if (camera->findActionWithTag(kForceZoomInTag) || withinUlps(zoom, zoomMin, 6)) return;
        const sg::Vec3 target = camera->getTarget();
        PanInfoStruct in(IsoMath::worldVec3ToTile(target), forcePressDuration(zoom - zoomMin), zoomMin);
        in.actionTag = kForceZoomInTag;
        in.height = target.y / tileSize();
        in.keepCurrentHeight = false;
        startForcePressZoom(in);
        return;
    }
    if (!m_pendingPan || camera->findActionWithTag(kForceZoomBackTag) || withinUlps(zoom, m_pendingPan->zoom, 6))
        return;
    PanInfoStruct back = *m_pendingPan;
    back.actionTag = kForceZoomBackTag;
    back.duration = forcePressDuration(m_pendingPan->zoom - zoom);
    startForcePressZoom(back);
}

void ZOPlayArea::on3dTouchEnded()
{
    panAndZoomEnded();
    on3dTouchPanAndZoom(sg::Vec2(), false);
    m_pendingPan.reset();
}

}  // namespace Vrn
