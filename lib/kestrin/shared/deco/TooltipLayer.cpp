#include "deco/TooltipLayer.h"

#include <algorithm>
#include <cmath>

#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "base/Director.h"
#include "base/Touch.h"
#include "common/Notif/NC.h"
#include "common/Scene/EngineActions.h"
#include "common/Scene/IsoMath.h"
#include "deco/BasicBillboardTooltip.h"
#include "deco/DecoGameInterface.h"
#include "deco/DecoPlayArea.h"
#include "deco/Entity.h"
#include "deco/ParticleEffectSprite.h"
#include "deco/Placeable.h"
#include "deco/PlaySprite.h"
#include "deco/SpaceInterface.h"
#include "deco/SpriteFactory.h"
#include "deco/StickyBillboardTooltip.h"
#include "deco/TiledEntity.h"
#include "deco/Tooltip.h"
#include "deco/TooltipBounceNote.h"
#include "deco/TooltipFactory.h"
#include "math/Ray.h"
#include "view/View.h"
#include "view/View3D.h"
#include "view/ViewControllerManager.h"
#include "view/VrnTouch.h"

namespace Vrn {
namespace {

const char* const kSpecialBounceImage = "tvk_arrow_special.png";
constexpr float kBounceHeight = 18.0f;
constexpr float kBounceRise = 0.2f;
constexpr float kBounceFall = 0.8f;
constexpr float kBounceEaseRate = 2.0f;
// Floating texts stand this far above a tiled entity; other entities add their label offset
// and this.
const sg::Vec2 kTiledTextOffset(0.0f, 32.0f);
const sg::Vec2 kEntityTextOffset(32.0f, 64.0f);

// The game interface when the game has a play space.
DecoGameInterface* decoGame()
{
    return GameInterface::hasInstance() ? dynamic_cast<DecoGameInterface*>(&GameInterface::getInstance()) : nullptr;
}

Notif::NC<Notif::Generic>& notes()
{
    return Notif::NC<Notif::Generic>::instance();
}

}  // namespace

// --- Construction ------------------------------------------------------------------------------

TooltipLayer* TooltipLayer::create(SpaceInterface* space, bool useWorldCoordinates)
{
    auto* layer = new TooltipLayer(space, useWorldCoordinates);
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

TooltipLayer::TooltipLayer(SpaceInterface* space, bool useWorldCoordinates)
    : _space(space), _useWorldCoordinates(useWorldCoordinates)
{
    _tooltipScaleFunction = [this](const Tooltip* tooltip, float zoom) { return defaultTooltipScale(tooltip, zoom); };
    setTag(kTag);
    if (_space) {
        notes().subscribeFiltered<TooltipChangedNote>(
            LifetimeCallback<void(const TooltipChangedNote&)>(&TooltipLayer::onTooltipChanged, *this), *_space);
        notes().subscribeFiltered<TooltipUpdatedNote>(
            LifetimeCallback<void(const TooltipUpdatedNote&)>(&TooltipLayer::onTooltipUpdated, *this), *_space);
    }
    notes().subscribe<FloatEventNote>(
        LifetimeCallback<void(const FloatEventNote&)>(&TooltipLayer::onFloatEvent, *this));
    notes().subscribe<ParticleEvent>(LifetimeCallback<void(const ParticleEvent&)>(&TooltipLayer::onParticleEvent, *this));
    notes().subscribe<TooltipBounceNote>(
        LifetimeCallback<void(const TooltipBounceNote&)>(&TooltipLayer::onTooltipBounce, *this));
}

TooltipLayer::~TooltipLayer()
{
    _lifetime.release();
    notes().unsubscribe(this);
}

// --- Tooltips ----------------------------------------------------------------------------------

float TooltipLayer::depthOf(Entity* entity) const
{
    const sg::Vec2 p = entity->getPosition();
    return _useWorldCoordinates ? p.x + p.y : p.y;
}

sg::Vec2 TooltipLayer::layerPositionOf(Entity* entity) const
{
    const sg::Vec2 p = entity->getPosition();
    return _useWorldCoordinates ? IsoMath::tileToWorld(p) : p;
}

Tooltip* TooltipLayer::getTooltip(Entity* entity) const
{
    const auto found = _entitiesToTooltips.find(entity);
    return found == _entitiesToTooltips.end() ? nullptr : found->second;
}

void TooltipLayer::updateTooltip(Entity* entity)
{
    if (!entity) return;
    TooltipDetails details;
    details.position = entity->getPosition();
    entity->refreshStatusTooltip(details, _space && _space->isRemote());

    DecoGameInterface* game = decoGame();
    TooltipFactory* factory = game ? game->getTooltipFactory() : nullptr;
    Tooltip* tooltip = factory ? factory->createTooltip(entity, details) : nullptr;
    if (!tooltip) return;

    removeTooltip(entity);
    tooltip->setUniformScale(_zoomScale);
    if (tooltip->limitsZoomScale()) _cappedTooltips[tooltip] = true;
    attachChildWithOrder(tooltip, int(depthOf(entity)));

    sg::Vec3 p = playSpaceTo3D(details.position, 0.0f);
    p.x += details.offsetX;
    p.z += details.offsetZ;
    p.y += details.heightOffset;
    tooltip->setPosition3D(p);
    sg::Vec2 anchor = details.anchor;
    if (details.offsetX < 0.0f) anchor.x = -anchor.x;
    if (details.offsetZ < 0.0f) anchor.y = -anchor.y;
    tooltip->setAnchor(anchor);

    _entitiesToTooltips[entity] = tooltip;
    setZoomScale(_zoomScale);
    applyTooltipOpacity(entity, tooltip);
}

void TooltipLayer::removeTooltip(Entity* entity)
{
    const auto found = _entitiesToTooltips.find(entity);
    if (found == _entitiesToTooltips.end()) return;
    Tooltip* tooltip = found->second;
    _entitiesToTooltips.erase(found);
    _cappedTooltips.erase(tooltip);
    tooltip->detachFromParentWithCleanup(true);
}

void TooltipLayer::setZoomScale(float zoom)
{
    _zoomScale = zoom;
    if (!_scaleWithZoom) return;
    // A copy: a scale function may change the children.
    const std::vector<sg::Node*> children = getChildNodesConst();
    for (sg::Node* child : children) {
        auto* tooltip = dynamic_cast<Tooltip*>(child);
        if (!tooltip) continue;
        const float s = _tooltipScaleFunction(tooltip, zoom);
        if (std::isnan(s)) continue;
        tooltip->setUniformScale(_cappedTooltips.count(tooltip) ? std::min(s, 1.0f) : s);
    }
}

float TooltipLayer::defaultTooltipScale(const Tooltip* tooltip, float zoom) const
{
    const float s = tooltip->getDetails().scale * zoom;
    return s > 0.0f ? s : std::min(zoom, 1.0f);
}

void TooltipLayer::applyTooltipOpacity(Entity* entity, Tooltip* tooltip)
{
    int opacity = 255;
    if (_tooltipOpacityFunction) opacity = int(_tooltipOpacityFunction(entity, _opacityFactor) * 255.0f);
    tooltip->setOpacity(uint8_t(std::clamp(opacity, 0, 255)));
}

void TooltipLayer::refreshOpacityFactor()
{
    if (_opacityFactorFunction) _opacityFactor = _opacityFactorFunction();
    for (const auto& [entity, tooltip] : _entitiesToTooltips) applyTooltipOpacity(entity, tooltip);
}

// --- Notes -------------------------------------------------------------------------------------

void TooltipLayer::onTooltipChanged(const TooltipChangedNote& note)
{
    Entity* entity = note.entity;
    if (Tooltip* tooltip = getTooltip(entity)) {
        const bool bouncing = tooltip->findActionWithTag(kBounceTag) != nullptr;
        removeTooltip(entity);
        updateTooltip(entity);
        if (bouncing) onTooltipBounce(TooltipBounceNote{entity, 3, false});
    } else {
        updateTooltip(entity);
    }
    const auto pending = _pendingBounces.find(entity);
    if (pending != _pendingBounces.end() && isEntityModelShown(entity)) {
        const int count = pending->second;
        _pendingBounces.erase(pending);
        onTooltipBounce(TooltipBounceNote{entity, count, false});
    }
}

void TooltipLayer::onTooltipUpdated(const TooltipUpdatedNote& note)
{
    if (Tooltip* tooltip = getTooltip(note.entity)) {
        tooltip->updatePosition();
        applyTooltipOpacity(note.entity, tooltip);
    } else {
        updateTooltip(note.entity);
    }
}

bool TooltipLayer::isEntityModelShown(Entity* entity) const
{
    DecoGameInterface* game = decoGame();
    if (!game || !game->hasPlayArea()) return false;
    if (!dynamic_cast<TiledEntity*>(entity)) return false;
    // Placeables' sprites live in the placeable map, actors' in the actor map.
    const bool isPlaceable = dynamic_cast<Placeable*>(entity) != nullptr;
    auto* sprite = dynamic_cast<PlaySprite*>(game->getPlayArea()->findNodeForEntity(entity, isPlaceable));
    if (!sprite) return false;
    sprite->refreshLoadState();
    return sprite->isInView();
}

void TooltipLayer::onTooltipBounce(const TooltipBounceNote& note)
{
    if (!isEntityModelShown(note.entity)) {
        _pendingBounces[note.entity] = note.count;
        return;
    }
    Tooltip* tooltip = getTooltip(note.entity);
    if (!tooltip) return;
    tooltip->stopAllNodeActions();
    if (auto* sticky = dynamic_cast<StickyBillboardTooltip*>(tooltip))
        sticky->runNodeAction(createTooltipBounce(sticky, note.count, note.special));
}

sg::Action* createTooltipBounce(StickyBillboardTooltip* tooltip, int count, bool special)
{
    if (!tooltip) return nullptr;
    if (special) tooltip->setImage(kSpecialBounceImage);
    const TooltipDetails details = tooltip->getDetails();
    const float scale = tooltip->getUniformScale();
    auto getter = [tooltip] { return tooltip->getBounceOffset(); };
    auto setter = [tooltip](float value) { tooltip->setBounceOffset(value); };
    auto* rise = ChangeFloatTo::create(kBounceRise, kBounceHeight * scale, getter, setter);
    auto* fall = ChangeFloatTo::create(kBounceFall, 0.0f, getter, setter);
    auto* bounce = sg::Sequence::make(sg::EaseOut::make(rise, kBounceEaseRate), sg::EaseBounceOut::make(fall));
    const std::string image = details.imageName;
    auto* restore = sg::CallFunc::make([tooltip, image] { tooltip->setImage(image); });
    sg::Action* action = sg::Sequence::make(sg::Repeat::make(bounce, uint32_t(std::max(count, 0))), restore);
    action->setTag(TooltipLayer::kBounceTag);
    return action;
}

void TooltipLayer::onFloatEvent(const FloatEventNote& note)
{
    Entity* entity = note.entity;
    DecoGameInterface* game = decoGame();
    if (!entity || !game) return;
    SpriteFactory* factory = game->getSpriteFactory();
    sg::Node* text = factory ? factory->createFloatingText(note, _zoomScale) : nullptr;
    if (!text) return;
    if (dynamic_cast<TiledEntity*>(entity))
        text->setPositionFromVec2(layerPositionOf(entity) + kTiledTextOffset);
    else
        text->setPositionFromVec2(entity->getPosition() + entity->defaultLabelOffset() + kEntityTextOffset);
    attachChildWithOrder(text, int(depthOf(entity)) + 1);
}

void TooltipLayer::onParticleEvent(const ParticleEvent& note)
{
    const ParticleEventData& request = note.data;
    if (!request.entity) return;
    ParticleEffectSprite* sprite = ParticleEffectSprite::create(request.effectName, request.maxParticles, true, 0);
    sprite->setPositionMode(sg::ParticleSystem::Relative);
    sprite->setAnchor(sg::Vec2(0.5f, 0.0f));
    sprite->setPositionFromVec2(layerPositionOf(request.entity));
    attachChildWithOrder(sprite, int(depthOf(request.entity)) + 1);
    if (request.duration > 0.0f)
        sprite->runNodeAction(
            sg::Sequence::make(sg::DelayTime::make(request.duration), sg::CallFunc::make([sprite] { sprite->removeSelf(); })));
    else
        sprite->setRemoveWhenFinished(true);
}

// --- Taps --------------------------------------------------------------------------------------

bool TooltipLayer::activateEntity(Entity* entity)
{
    if (_touchFocusEntity && _touchFocusEntity != entity) return false;
    if (_space && _space->isRemote()) entity->entityHook();
    else entity->select();
    return true;
}

sg::Touch* TooltipLayer::makeTouch(const sg::Vec2& point) const
{
    const sg::Vec2 window = sg::Director::getInstance()->glToScreen(nodePointToWorldSpace(point));
    auto* touch = new sg::Touch();
    touch->recordPosition(0, window.x, window.y);
    touch->autorelease();
    return touch;
}

bool TooltipLayer::handleTap(const sg::Vec2& point)
{
    // A copy: an activated entity may change the tooltips.
    const std::map<Entity*, Tooltip*> tooltips = _entitiesToTooltips;
    for (const auto& [entity, tooltip] : tooltips) {
        if (!tooltip->isVisible()) continue;
        const sg::Rect bounds = tooltip->getBoundsInParent();
        if (std::isnan(bounds.size.width) || std::isnan(bounds.size.height)) continue;
        if (View* view = tooltip->getTouchView()) {
            ViewControllerManager& manager = ViewControllerManager::getInstance();
            sg::Touch* touch = makeTouch(point);
            if (manager.handleTapOnNode(touch, view)) {
                manager.onTouchEnded(touch, nullptr);
                return true;
            }
            continue;
        }
        if (bounds.containsPoint(point)) return activateEntity(entity);
    }
    return false;
}

bool TooltipLayer::tapTooltipAlongRay(const sg::Ray& ray, bool probeOnly)
{
    const std::map<Entity*, Tooltip*> tooltips = _entitiesToTooltips;
    for (const auto& [entity, tooltip] : tooltips) {
        auto* billboard = dynamic_cast<BasicBillboardTooltip*>(tooltip);
        if (!billboard || !billboard->hitTest(ray)) continue;
        return probeOnly ? true : activateEntity(entity);
    }
    return false;
}

void TooltipLayer::capturedViewTouchMoved(const sg::Ray& ray)
{
    if (!_capturedView) return;
    ViewControllerManager::getInstance().sgTouchesMoved(VrnTouch::create(_capturedView->intersectRay(ray)));
}

void TooltipLayer::capturedViewTouchEnded(const sg::Ray& ray)
{
    if (!_capturedView) return;
    ViewControllerManager::getInstance().sgTouchEnded(VrnTouch::create(_capturedView->intersectRay(ray)));
    _capturedView = nullptr;
}

}  // namespace Vrn
