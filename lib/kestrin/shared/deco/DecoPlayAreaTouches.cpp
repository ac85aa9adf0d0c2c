// The play area's touches, hit tests, modes and sprite bookkeeping.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "3d/Sprite3D.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "common/Scene/IsoMath.h"
#include "deco/Actor.h"
#include "deco/DecoGameInterface.h"
#include "deco/DecoPlayArea.h"
#include "deco/DecoPlayAreaNotes.h"
#include "deco/DecorateCursor.h"
#include "deco/HighlightOverlay.h"
#include "deco/Placeable.h"
#include "deco/PlaySprite.h"
#include "deco/SelectionCursor.h"
#include "deco/Space.h"
#include "deco/SpriteFactory.h"
#include "deco/TooltipLayer.h"
#include "math/Ray.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

namespace {

constexpr float kLargestFloat = 3.4028235e38f;

// One generator for the process, so that the order of equally near entities repeats from run
// to run.
std::minstd_rand& shuffleGenerator()
{
    static std::minstd_rand generator(1);
    return generator;
}

}  // namespace

// ---- touches

void DecoPlayArea::setTouchInProgress(bool inProgress)
{
    ViewControllerManager::getInstance().setPlayAreaDragging(inProgress);
}

void DecoPlayArea::tapBegan(sg::Vec2, const sg::Ray&)
{
    setTouchInProgress(true);
}

bool DecoPlayArea::dragBegan(sg::Vec2 point)
{
    showTooltipsForInteraction();
    if (m_decorateMode && m_decorateCursor) return m_decorateCursor->hitTest(point, getUniformScale());
    return false;
}

void DecoPlayArea::dragMoved(sg::Vec2 point, const sg::Ray& ray)
{
    if (m_decorateMode && m_decorateCursor) m_decorateCursor->placeAt(point, ray);
}

void DecoPlayArea::dragEnded(sg::Vec2 point, const sg::Ray&)
{
    setTouchInProgress(false);
    if (m_decorateMode && m_decorateCursor) m_decorateCursor->moveTo(point);
    restartIdleTimer();
}

void DecoPlayArea::tapEnded(sg::Vec2 point, const sg::Ray& ray)
{
    setTouchInProgress(false);
    const sg::Vec2 tile = point;
    const bool remote = m_space->isRemote();
    restartIdleTimer();

    if (m_decorateMode) {
        if (m_decorateCursor && !m_decorateCursor->tryEndEditing()) return;
    } else if (!m_highlightActive && m_tooltipLayer && m_tooltipLayer->handleTap(IsoMath::tileToWorld(tile))) {
        return;
    }

    const Pick actor = pickEntityOnRay(ray, tile, m_actorSprites);
    const Pick placeable = pickEntityOnRay(ray, tile, m_placeableSprites);
    const bool actorNearer = actor.distance < placeable.distance;
    const std::string& name = actorNearer ? actor.name : placeable.name;
    TiledEntity* entity = actorNearer && !m_decorateMode ? actor.entity : placeable.entity;

    if (!entity) {
        if (m_decorateMode) return;
        if (remote) m_space->remoteGroundTapped(tile);
        else m_space->groundTapped(tile);
        return;
    }
    if (m_decorateMode) {
        if (auto* tapped = dynamic_cast<Placeable*>(entity)) {
            auto it = m_placeableSprites.find(tapped);
            if (m_decorateCursor) m_decorateCursor->beginMoving(tapped, it != m_placeableSprites.end() ? it->second : nullptr);
        }
    } else if (m_targetMode) {
        auto* candidate = dynamic_cast<Placeable*>(entity);
        if (m_selectionCursor->isCandidate(candidate)) {
            m_selectionCursor->choose(candidate);
            setTargetMode(false, TargetNeededNotification{});
        }
    } else if (remote) {
        entity->entityHook();
    } else if (name.empty() || !entity->onPartTapped(name)) {
        entity->select();
    }
}

// ---- hit tests

TiledEntity* DecoPlayArea::findEntityAt(const sg::Vec2& tile)
{
    TiledEntity* best = nullptr;
    float bestDistance = kLargestFloat;
    for (Placeable* placeable : m_placeables) considerEntityForHit(tile, placeable, best, bestDistance, 10.0f);
    if (!m_space->isRemote())
        for (const std::shared_ptr<Actor>& actor : m_space->getActors())
            considerEntityForHit(tile, actor.get(), best, bestDistance, 10.0f);
    if (!best) return nullptr;
    if (bestDistance <= 1.0f / getHorizontalScale()) return best;
    return best->containsPoint(tile) ? best : nullptr;
}

void DecoPlayArea::considerEntityForHit(const sg::Vec2& tile, TiledEntity* candidate, TiledEntity*& best,
                                        float& bestDistance, float maximum)
{
    const float d = IsoMath::distance(tile, candidate->getCenter());
    if (d > maximum) return;
    const bool bestHolds = best && best->containsPoint(tile);
    const bool holds = candidate->containsPoint(tile);
    if (!holds && bestHolds) return;
    if (holds == bestHolds && !(d < bestDistance)) return;
    best = candidate;
    bestDistance = d;
}

std::vector<DecoPlayArea::EntityAndDistance> DecoPlayArea::narrowToNearest(
    std::vector<EntityAndDistance> entityAndDistances)
{
    if (entityAndDistances.size() < 2) return entityAndDistances;
    std::stable_sort(entityAndDistances.begin(), entityAndDistances.end(),
                     [](const EntityAndDistance& a, const EntityAndDistance& b) { return a.second < b.second; });
    const float limit = entityAndDistances.front().second + 0.01f;
    std::vector<EntityAndDistance> kept;
    for (const EntityAndDistance& pair : entityAndDistances)
        if (pair.second <= limit) kept.push_back(pair);
    if (kept.empty()) VRN_FAIL("entityAndDistances filtered away");
    for (std::size_t i = 0; i + 1 < kept.size(); ++i) {
        std::uniform_int_distribution<std::size_t> draw(0, kept.size() - 1 - i);
        const std::size_t j = draw(shuffleGenerator());
        if (j != 0) std::swap(kept[i], kept[i + j]);
    }
    return kept;
}

DecoPlayArea::Pick DecoPlayArea::pickEntityOnRay(const sg::Ray& ray, const sg::Vec2& tile, const ActorSprites& sprites)
{
    return pickOnRay(ray, tile, sprites);
}

DecoPlayArea::Pick DecoPlayArea::pickEntityOnRay(const sg::Ray& ray, const sg::Vec2& tile,
                                                 const PlaceableSprites& sprites)
{
    return pickOnRay(ray, tile, sprites);
}

template <class Sprites>
DecoPlayArea::Pick DecoPlayArea::pickOnRay(const sg::Ray& ray, const sg::Vec2& tile, const Sprites& sprites)
{
    struct Candidate {
        TiledEntity* entity;
        PlaySprite* sprite;
        float distance;
    };
    std::vector<Pick> partHits;
    std::vector<Candidate> candidates;
    bool boxCentreRule = false;
    for (const auto& [entity, sprite] : sprites) {
        if (!sprite || !(entity->respondsToTouches() || m_decorateMode)) continue;
        // Props hung on the model and shown take part, named by their prop names.
        for (const auto& [name, prop] : sprite->getProps()) {
            Model3D* model = prop.m_model.get();
            if (!model || !model->getParentNode() || !model->isVisible()) continue;
            float distance = 0.0f;
            if (ray.intersectsBox(model->getWorldAABB(), &distance) && distance >= 0.1f)
                partHits.push_back(Pick{entity, distance, name});
        }
        float distance = 0.0f;
        if (!ray.intersectsBox(sprite->getWorldAABB(), &distance)) continue;
        candidates.push_back(Candidate{entity, sprite, distance});
        if (entity->usesBoundingBoxTouchLogic() || std::trunc(entity->getElevation()) > 6.0f) boxCentreRule = true;
    }
    if (partHits.empty() && candidates.empty()) return Pick{};

    const float angle = std::atan2(ray.direction.x, ray.direction.y) * 180.0f / float(M_PI);
    std::vector<EntityAndDistance> measured;
    for (const Candidate& candidate : candidates) {
        float distance = candidate.distance;
        if (angle <= 110.0f) {
            if (distance < 0.1f) continue;
        } else if (boxCentreRule) {
            const sg::Vec3 centre = candidate.sprite->getWorldAABB().center();
            const sg::Vec3 ground = intersectGroundPlane(ray);
            const sg::Vec3 nearest = closestPointOnLine(ray.origin, ground, centre);
            distance = (centre - nearest).length();
        } else {
            const sg::Vec2 position = candidate.entity->getPosition();
            const sg::Size footprint = candidate.entity->getFootprint();
            distance = IsoMath::distance(
                tile, sg::Vec2(position.x + 0.75f * footprint.width, position.y + 0.25f * footprint.height));
        }
        measured.emplace_back(candidate.entity, distance);
    }
    const std::vector<EntityAndDistance> narrowed = narrowToNearest(std::move(measured));
    std::stable_sort(partHits.begin(), partHits.end(),
                     [](const Pick& a, const Pick& b) { return a.distance < b.distance; });
    if (!partHits.empty() && (narrowed.empty() || partHits.front().distance < narrowed.front().second))
        return partHits.front();
    if (narrowed.empty()) return Pick{};
    return Pick{narrowed.front().first, narrowed.front().second, std::string()};
}

// ---- modes

void DecoPlayArea::setDecorateMode(bool on, Placeable* placeable, bool placingNew, int count)
{
    if (on == m_decorateMode && !placingNew) return;
    m_decorateMode = on;
    if (m_tooltipLayer) m_tooltipLayer->setVisible(!on);
    for (const auto& [actor, sprite] : m_actorSprites) sprite->setVisible(!on);
    for (const auto& [entity, sprite] : m_placeableSprites) sprite->setOverlaysHidden(on);
    Notif::NC<Notif::Generic>::instance().post(DecoModeNote{});
    ViewControllerManager& manager = ViewControllerManager::getInstance();
    manager.setQueuePaused(on);
    if (on) {
        manager.closeAll();
        if (m_decorateCursor) m_decorateCursor->setVisible(true);
    } else if (m_decorateCursor) {
        m_decorateCursor->setVisible(false);
    }
    if (!on || !placeable || !m_decorateCursor) return;
    if (Placeable* linked = placeable->getLinkedPlaceable()) {
        m_decorateCursor->beginDecorating(placeable, count, findNodeForEntity(linked, true));
    } else if (placingNew) {
        m_decorateCursor->beginDecorating(placeable, count, nullptr);
    } else {
        m_decorateCursor->beginMoving(placeable, findNodeForEntity(placeable, true));
    }
}

void DecoPlayArea::setTargetMode(bool on, const TargetNeededNotification& note)
{
    m_targetMode = on;
    ViewControllerManager::getInstance().setQueuePaused(on);
    if (on) {
        onHighlightEnter(HighlightEnter{std::vector<Entity*>(note.candidates.begin(), note.candidates.end())});
        m_selectionCursor->beginSelection(note);
    } else {
        m_highlightActive = false;
        if (m_highlightOverlay) m_highlightOverlay->hide();
        if (m_tooltipLayer) m_tooltipLayer->setVisible(true);
        m_selectionCursor->endSelection();
    }
    Notif::NC<Notif::Generic>::instance().post(SelectionModeNote{});
}

void DecoPlayArea::onHighlightEnter(const HighlightEnter& note)
{
    m_highlightActive = true;
    std::vector<sg::Node*> raised;
    for (Entity* entity : note.entities) {
        auto* placeable = dynamic_cast<Placeable*>(entity);
        auto it = placeable ? m_placeableSprites.find(placeable) : m_placeableSprites.end();
        if (it != m_placeableSprites.end()) raised.push_back(it->second);
    }
    if (m_highlightOverlay) m_highlightOverlay->show(raised);
    if (m_tooltipLayer) m_tooltipLayer->setVisible(false);
}

void DecoPlayArea::onHighlightExit()
{
    m_highlightActive = false;
    if (m_highlightOverlay) m_highlightOverlay->hide();
    if (m_tooltipLayer) m_tooltipLayer->setVisible(true);
}

void DecoPlayArea::onDecorateCursorRefresh(std::shared_ptr<TiledEntity>, Placeable*)
{
    VRN_FAIL("Implement this in your subclass");
}

std::string DecoPlayArea::modeName() const
{
    if (m_decorateMode) return m_decorateCursor ? m_decorateCursor->getContextName() : std::string();
    if (m_targetMode) return "selection";
    return {};
}

sg::Vec2 DecoPlayArea::centreTileOf(sg::Node* node)
{
    const sg::Size size = node->getParentNode()->getContentSize();
    const sg::Vec2 position = node->getPositionRef();
    const float zoom = node->getUniformScale();
    return IsoMath::worldToTile((size.width * 0.5f - position.x) / zoom, (size.height * 0.5f - position.y) / zoom);
}

// ---- sprites

void DecoPlayArea::addPlaceableSprite(Placeable* placeable)
{
    PlaySprite* sprite = DecoGameInterface::getInstance().getSpriteFactory()->createSprite(placeable, this, m_decorateMode);
    if (sprite) m_placeableSprites[placeable] = sprite;
    if (m_tooltipLayer) m_tooltipLayer->updateTooltip(placeable);
}

void DecoPlayArea::removePlaceableSprite(Placeable* placeable)
{
    auto it = m_placeableSprites.find(placeable);
    if (it == m_placeableSprites.end()) return;
    it->second->detachFromParentWithCleanup(true);
    if (m_tooltipLayer) m_tooltipLayer->removeTooltip(placeable);
    m_placeableSprites.erase(it);
}

void DecoPlayArea::recreateSprites()
{
    for (const auto& [placeable, sprite] : m_placeableSprites) {
        sprite->detachFromParentWithCleanup(true);
        if (m_tooltipLayer) m_tooltipLayer->removeTooltip(placeable);
    }
    m_placeableSprites.clear();
    m_placeables = m_space->getPlaceables();
    for (Placeable* placeable : m_placeables) addPlaceableSprite(placeable);
}

void DecoPlayArea::onEntityChanged(Placeable* placeable, int kind)
{
    if (kind == Removed || kind == Moved) removePlaceableSprite(placeable);
    m_placeables = m_space->getPlaceables();
    if (kind == Added || kind == Moved) addPlaceableSprite(placeable);
}

void DecoPlayArea::onPlaceableAdded(const PlaceableAddedNote& note)
{
    onEntityChanged(note.placeable, Added);
}

void DecoPlayArea::onPlaceableRemoved(const PlaceableRemovedNote& note)
{
    onEntityChanged(note.placeable, Removed);
}

void DecoPlayArea::onPlaceableMoved(const PlaceableMovedNote& note)
{
    onEntityChanged(note.placeable, Moved);
}

bool DecoPlayArea::canShowActor(Actor*)
{
    return true;
}

void DecoPlayArea::onActorAdded(const Space::ActorAdded& note)
{
    if (!canShowActor(note.actor)) return;
    PlaySprite* sprite = DecoGameInterface::getInstance().getSpriteFactory()->createSprite(note.actor, this);
    if (sprite) m_actorSprites[note.actor] = sprite;
}

void DecoPlayArea::onActorRemoved(const Space::ActorRemoved& note)
{
    auto it = m_actorSprites.find(note.actor);
    if (it != m_actorSprites.end()) {
        removeChildNode(it->second, true);
        m_actorSprites.erase(it);
    }
    if (m_tooltipLayer) m_tooltipLayer->removeTooltip(note.actor);
}

void DecoPlayArea::updateActorSprites()
{
    for (const auto& [actor, sprite] : m_actorSprites) sprite->updatePosition();
}

namespace {

// By address only: the entity may be gone already.
template <class Sprites>
sg::Node* spriteOf(const Sprites& sprites, const Entity* entity)
{
    for (const auto& [key, sprite] : sprites)
        if (static_cast<const Entity*>(key) == entity) return sprite;
    return nullptr;
}

}  // namespace

sg::Node* DecoPlayArea::findNodeForEntity(Entity* entity, bool isPlaceable) const
{
    return isPlaceable ? spriteOf(m_placeableSprites, entity) : spriteOf(m_actorSprites, entity);
}

}  // namespace Vrn
