// The campus play area's taps: touch down, the tap in every mode, the ray hit test over a sprite
// map, the entity lookup at a tile point, and the press-and-hold indicator of a pressed building.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "Building.h"
#include "Campus.h"
#include "DialogNotes.h"
#include "District.h"
#include "Doober.h"
#include "DooberManager.h"
#include "DooberSprite.h"
#include "HoldIndicator.h"
#include "Road.h"
#include "ZOActor.h"
#include "ZODecorateCursor.h"
#include "ZOPlaceable.h"
#include "PanInfoStruct.h"
#include "ZOPlayArea.h"
#include "2d/Camera.h"
#include "base/Director.h"
#include "common/Notif/NC.h"
#include "common/Scene/IsoMath.h"
#include "deco/Actor.h"
#include "deco/DecorateCursor.h"
#include "deco/PlaySprite.h"
#include "deco/TooltipLayer.h"
#include "math/AABB.h"
#include "math/Ray.h"
#include "model/Player.h"
#include "view/View.h"
#include "view/ViewController.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

namespace {

constexpr float kLargestFloat = 3.4028235e38f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kNearestHit = 0.1f;
constexpr float kSteepSlope = 20.0f;
constexpr float kDooberPickDistance = 10.0f;
constexpr int32_t kFlingTag = 1123;
constexpr int32_t kHoldIndicatorOrder = 2147483647;

// Interaction kinds asked of the player.
constexpr int kTapCharacter = 2;
constexpr int kPressBuilding = 3;
constexpr int kCamera = 6;

bool interactionAllowed(int kind, const std::string& id)
{
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    return !player || player->isInteractionAllowed(kind, id);
}

// An elevation counts as zero when it is 0.0 or its bit pattern, read as an unsigned integer, is
// below 7 (so every negative elevation counts as raised).
bool isRaisedElevation(float elevation)
{
    if (elevation == 0.0f) return false;
    uint32_t bits = 0;
    std::memcpy(&bits, &elevation, sizeof bits);
    return bits >= 7u;
}

// Whether the vector from the ray's origin to its ground point has, in some axis, a sign other
// than the ray's direction: the touch points away from the ground.
bool pointsAwayFromGround(const sg::Ray& ray)
{
    const sg::Vec3 toGround = intersectGroundPlane(ray) - ray.origin;
    const float v[3] = {toGround.x, toGround.y, toGround.z};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    for (int i = 0; i < 3; ++i)
        if ((v[i] > 0.0f && d[i] < 0.0f) || (v[i] < 0.0f && d[i] > 0.0f)) return true;
    return false;
}

}  // namespace

// ---- hit tests

float ZOPlayArea::slopeAngle(const sg::Ray& ray)
{
    return std::atan2(ray.direction.x, ray.direction.y) * kDegreesPerRadian - 90.0f;
}

template <class Sprites>
DecoPlayArea::Pick ZOPlayArea::hitTestSprites(const sg::Ray& ray, const sg::Vec2& point, const Sprites& sprites)
{
    struct BoxHit {
        TiledEntity* entity;
        PlaySprite* sprite;
        float distance;
    };
    const float angle = slopeAngle(ray);
    std::vector<Pick> parts;
    std::vector<BoxHit> boxes;
    bool raised = false;
    for (const auto& [entity, sprite] : sprites) {
        if (!sprite) continue;
        if (entity->respondsToTouches() || m_decorateMode) {
            for (const auto& [name, prop] : sprite->getProps()) {
                Model3D* model = prop.m_model.get();
                if (!model || !model->getParentNode() || !model->isVisible()) continue;
                float distance = 0.0f;
                if (ray.intersectsBox(model->getWorldAABB(), &distance) && distance >= kNearestHit)
                    parts.push_back(Pick{entity, distance, name});
            }
        }
        float distance = 0.0f;
        if (!ray.intersectsBox(sprite->getWorldAABB(), &distance)) continue;
        boxes.push_back(BoxHit{entity, sprite, distance});
        if (entity->usesBoundingBoxTouchLogic() || isRaisedElevation(entity->getElevation())) raised = true;
    }
    if (boxes.empty() && parts.empty()) return Pick{};

    std::vector<EntityAndDistance> candidates;
    for (const BoxHit& hit : boxes) {
        float score = hit.distance;
        if (angle > kSteepSlope && raised) {
            const sg::Vec3 centre = hit.sprite->getWorldAABB().center();
            const sg::Vec3 nearest = closestPointOnLine(ray.origin, intersectGroundPlane(ray), centre);
            score = (centre - nearest).length();
        } else if (angle > kSteepSlope) {
            const sg::Vec2 position = hit.entity->getPosition();
            const sg::Size footprint = hit.entity->getFootprint();
            score = IsoMath::distance(
                point, sg::Vec2(position.x + 0.75f * footprint.width, position.y + 0.25f * footprint.height));
        } else if (hit.distance < kNearestHit) {
            continue;
        }
        candidates.emplace_back(hit.entity, score);
    }
    candidates = narrowToNearest(std::move(candidates));
    // Equal distances rank by address, so the same two entities rank alike for the process.
    std::sort(parts.begin(), parts.end(), [](const Pick& a, const Pick& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return std::less<const TiledEntity*>()(a.entity, b.entity);
    });

    if (candidates.empty()) return parts.empty() ? Pick{} : parts.front();
    const Pick whole{candidates.front().first, candidates.front().second, std::string()};
    if (parts.empty() || !(whole.distance > parts.front().distance)) return whole;
    return parts.front();
}

DecoPlayArea::Pick ZOPlayArea::pickEntityOnRay(const sg::Ray& ray, const sg::Vec2& tile, const ActorSprites& sprites)
{
    return hitTestSprites(ray, tile, sprites);
}

DecoPlayArea::Pick ZOPlayArea::pickEntityOnRay(const sg::Ray& ray, const sg::Vec2& tile,
                                               const PlaceableSprites& sprites)
{
    return hitTestSprites(ray, tile, sprites);
}

Doober* ZOPlayArea::pickDoober(const sg::Vec2& point, const sg::Ray& ray)
{
    TiledEntity* best = nullptr;
    float bestDistance = kLargestFloat;
    for (const auto& [doober, sprite] : DooberManager::local().spritesFor(DooberSpaceType::Campus)) {
        if (!doober || !sprite || !sprite->hitTest(ray)) continue;
        considerEntityForHit(point, doober, best, bestDistance, kDooberPickDistance);
    }
    return static_cast<Doober*>(best);
}

TiledEntity* ZOPlayArea::findEntityAt(const sg::Vec2& tile)
{
    return findEntityAt(tile, nullptr);
}

TiledEntity* ZOPlayArea::findEntityAt(const sg::Vec2& point, TiledEntity* excluded)
{
    if (!m_decorateMode) {
        TiledEntity* found = DecoPlayArea::findEntityAt(point);
        if (found && found != excluded) return found;
    }
    TiledEntity* best = nullptr;
    float bestDistance = kLargestFloat;
    for (Placeable* placeable : m_placeables) {
        if (!placeable || placeable == excluded) continue;
        float largest = 0.0f;
        if (dynamic_cast<Building*>(placeable))
            largest = std::trunc(std::max(placeable->getHeight(), 10.0f));
        else if (m_roadMode && dynamic_cast<Road*>(placeable))
            largest = 10.0f;
        else
            continue;
        considerEntityForHit(point, placeable, best, bestDistance, largest);
    }
    if (!best) return nullptr;
    if (best->containsPoint(point) || bestDistance <= 1.0f / getHorizontalScale()) return best;
    return nullptr;
}

// ---- touches

void ZOPlayArea::tapBegan(sg::Vec2 point, const sg::Ray& ray)
{
    if (m_camera) m_camera->stopActionWithTag(kFlingTag);
    m_pressedBuilding = nullptr;
    setTouchInProgress(true);
    if (m_roadMode || m_decorateMode) return;
    if (m_tooltipLayer && m_tooltipLayer->tapTooltipAlongRay(ray, true)) return;

    // Asked once, and only when a step needs it.
    std::optional<bool> stopsCamera;
    const auto tapStopsCamera = [&stopsCamera] {
        if (!stopsCamera)
            stopsCamera = interactionAllowed(kTapCharacter, {}) && interactionAllowed(kPressBuilding, {});
        return *stopsCamera;
    };

    if (pickEntityOnRay(ray, point, m_actorSprites).entity) {
        if (tapStopsCamera() && m_camera) m_camera->stopAllNodeActions();
        return;
    }
    TiledEntity* hit = pickEntityOnRay(ray, point, m_placeableSprites).entity;
    if (!hit) return;
    if (tapStopsCamera() && m_camera) m_camera->stopAllNodeActions();
    auto* building = dynamic_cast<Building*>(hit);
    if (!building || !interactionAllowed(kPressBuilding, building->getId())) return;
    m_pressedBuilding = building;
    // A visited campus is never edited: no hold there.
    if (building->canMove() && !m_space->isRemote()) showHoldIndicator(building, point);
}

void ZOPlayArea::tapEnded(sg::Vec2 point, const sg::Ray& ray)
{
    setTouchInProgress(false);
    if (holdIndicator() && holdIndicator()->hasBegunFilling()) {
        // A press that outlived the delay is no tap.
        removeHoldIndicator();
        m_pressedBuilding = nullptr;
        return;
    }
    const bool remote = m_space->isRemote();
    bool buildingPressed = false;
    if (m_pressedBuilding) {
        cancelHoldIndicator();
        m_pressedBuilding = nullptr;
        buildingPressed = true;
    }
    const bool awayFromGround = pointsAwayFromGround(ray);

    if (m_roadMode) {
        if (!remote && m_campus) m_campus->toggleRoadAt(false, point.x, point.y);
        return;
    }
    if (m_decorateMode) {
        decorateTap(point, ray);
        return;
    }
    if (m_tooltipLayer && m_tooltipLayer->tapTooltipAlongRay(ray, false)) {
        cancelHoldIndicator();
        m_pressedBuilding = nullptr;
        return;
    }

    if (Doober* doober = pickDoober(point, ray)) {
        doober->collect();
        return;
    }

    const Pick character = pickEntityOnRay(ray, point, m_actorSprites);
    if (character.entity) {
        if (interactionAllowed(kTapCharacter, character.entity->getId())) stopCameraFollow();
        if (remote)
            character.entity->entityHook();
        else
            character.entity->select();
        dropTapAwayPan();
        return;
    }
    if (interactionAllowed(kCamera, {})) stopCameraFollow();

    DecoPlayArea::tapEnded(point, ray);

    if (!buildingPressed && !remote && !awayFromGround && m_campus) {
        if (const std::shared_ptr<District> district = m_campus->lockedDistrictAt(point)) {
            // The tap-away pan survives a tap on a district.
            district->select();
            return;
        }
    }
    dropTapAwayPan();
}

void ZOPlayArea::decorateTap(sg::Vec2 point, const sg::Ray& ray)
{
    const Pick hit = pickEntityOnRay(ray, point, m_placeableSprites);
    // A placeable whose edit test refuses leaves the cursor as it is.
    const auto* placeable = dynamic_cast<const Placeable*>(hit.entity);
    if (placeable && !placeable->isMovable()) {
        Notif::NC<Notif::Generic>::instance().post(ShowHUDDialogueNote{"cantEditQuadBuildings"});
        return;
    }
    DecoPlayArea::tapEnded(point, ray);
    // Once no drag is under way the edited placeable's footprint shows where it would go.
    if (auto* cursor = dynamic_cast<ZODecorateCursor*>(m_decorateCursor.get()); cursor && !cursor->hasDragOffset())
        cursor->refreshSelectedFootprint();
    dropTapAwayPan();
}

void ZOPlayArea::dropTapAwayPan()
{
    m_tapAwayPan.reset();
    m_tapAwayEntity = nullptr;
}

void ZOPlayArea::stopCameraFollow()
{
    if (!m_campus) return;
    // A copy: ending a follow may change the list.
    const std::vector<std::shared_ptr<ZOActor>> characters = m_campus->characterList();
    for (const std::shared_ptr<ZOActor>& character : characters)
        if (character && character->isFollowingCamera()) character->stopCameraFollow();
}

// ---- drags: road painting, decorate moves, else the recognizer pans

bool ZOPlayArea::dragBegan(sg::Vec2 point)
{
    m_lastDragTime = gestureNow();
    m_dragPanTotal = sg::Vec3();
    if (m_roadMode) return dynamic_cast<Road*>(findEntityAt(point, nullptr)) != nullptr;
    if (m_decorateMode) return DecoPlayArea::dragBegan(point);
    return false;
}

void ZOPlayArea::dragMoved(sg::Vec2 point, const sg::Ray& /*ray*/)
{
    // A visited campus is looked at, never edited.
    if (m_space->isRemote()) return;
    if (m_roadMode) {
        // Place-only: a drag paints roads and never removes one.
        if (m_campus) m_campus->toggleRoadAt(true, point.x, point.y);
        return;
    }
    if (!m_decorateMode) return;
    auto* cursor = dynamic_cast<ZODecorateCursor*>(m_decorateCursor.get());
    // The grab is recorded once per drag, at its first move.
    if (cursor && !cursor->hasDragOffset()) cursor->setDragOffset(point.x, point.y);
    if (!interactionAllowed(kCamera, {})) return;
    if (cursor)
        cursor->dragMoveTo(point.x, point.y);
    else if (m_decorateCursor)
        m_decorateCursor->placeAt(point);
}

void ZOPlayArea::dragEnded(sg::Vec2 point, const sg::Ray& ray)
{
    if (m_tooltipLayer) m_tooltipLayer->capturedViewTouchEnded(ray);
    if (!m_roadMode) {
        setTouchInProgress(false);
        if (m_decorateMode && !m_space->isRemote() && interactionAllowed(kCamera, {})) {
            if (auto* cursor = dynamic_cast<ZODecorateCursor*>(m_decorateCursor.get()))
                cursor->moveTo(point.x, point.y);
            else if (m_decorateCursor)
                m_decorateCursor->moveTo(point);
        }
        restartIdleTimer();
    }
    m_pressedBuilding = nullptr;
}

// ---- the hold indicator

void ZOPlayArea::showHoldIndicator(Building* building, const sg::Vec2& point)
{
    removeHoldIndicator();
    const std::weak_ptr<Lifetime::tag> alive = m_playLifetime.token();
    HoldIndicator* indicator = HoldIndicator::create(
        [this, alive, building] {
            if (!alive.expired()) onHoldCompleted(building);
        },
        m_holdDuration, m_holdIndicatorDelay);
    if (!indicator) return;
    m_holdIndicator = indicator;
    indicator->setColor(sg::Color3B{128, 255, 128});
    if (const std::shared_ptr<ViewController> top = ViewControllerManager::getInstance().getTopViewController();
        top && top->getView())
        top->getView()->attachChildWithOrder(indicator, kHoldIndicatorOrder);
    if (m_camera) {
        const sg::Vec3 world = nodePointToWorldSpace3D(playSpaceTo3D(point, 0.0f));
        indicator->setPositionFromVec2(worldToScreen(world, m_camera));
    }
    indicator->setUniformScale(indicator->getUniformScale() * m_holdIndicatorScale);
}

HoldIndicator* ZOPlayArea::holdIndicator() const
{
    return static_cast<HoldIndicator*>(m_holdIndicator.get());
}

void ZOPlayArea::cancelHoldIndicator()
{
    if (HoldIndicator* indicator = holdIndicator(); indicator && indicator->isTimerRunning()) indicator->cancel();
}

void ZOPlayArea::removeHoldIndicator()
{
    HoldIndicator* indicator = holdIndicator();
    if (!indicator) return;
    indicator->remove();
    m_holdIndicator = nullptr;
}

void ZOPlayArea::onHoldCompleted(Placeable* building)
{
    // The cursor commits its current edit first (the held building is not passed).
    if (m_decorateCursor) m_decorateCursor->endEditing();
    if (m_placeableSprites.count(building)) setDecorateMode(true, building, false, -1);
}

}  // namespace Vrn
