// The play area's view: construction and set-up, zoom and position limits, the visible
// rectangle, panning and pinching, animated pans and zooms, and the idle hiding of tooltips.
#include "deco/DecoPlayArea.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "2d/ActionTransform.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "common/Scene/IsoMath.h"
#include "core/AppConfig.h"
#include "deco/Actor.h"
#include "deco/BkgNode.h"
#include "deco/DecoGameInterface.h"
#include "deco/DecoPlayAreaNotes.h"
#include "deco/DecorateCursor.h"
#include "deco/HighlightOverlay.h"
#include "deco/PlaySprite.h"
#include "deco/PlayTouchRecognizer.h"
#include "deco/SelectionCursor.h"
#include "deco/Space.h"
#include "deco/TooltipLayer.h"
#include "view/AnimationPool.h"
#include "view/ScreenScale.h"
#include "view/ViewController.h"
#include "view/ViewControllerManager.h"
#include "view/ViewLayerNotes.h"

namespace Vrn {

namespace {

const std::string kIdleKey = "DecoPlayArea.idleTooltips";
const std::string kPoolKey = "DecoPlayArea.animationPool";
const std::string kActorSpritesKey = "DecoPlayArea.actorSprites";

// Equal, or within 6 units in the last place (bit patterns compared as integers).
bool nearlyEqual(float a, float b)
{
    if (a == b) return true;
    if (b != 0.0f && a - b == a) return false;
    int32_t ia = 0;
    int32_t ib = 0;
    std::memcpy(&ia, &a, sizeof ia);
    std::memcpy(&ib, &b, sizeof ib);
    if ((ia < 0) != (ib < 0)) return false;
    return std::abs(int64_t(ia) - int64_t(ib)) <= 6;
}

sg::Size virtualSize()
{
    return ScreenScale::getVirtualSize();
}

}  // namespace

DecoPlayArea::DecoPlayArea(Space* space) : m_space(space), m_lifetime(std::make_shared<Lifetime::tag>())
{
    // The only delegate: the entries registered before are dropped.
    PlayTouchRecognizer::getInstance().setDelegate(this, this, true);
}

DecoPlayArea* DecoPlayArea::create(Space* space)
{
    auto* playArea = new DecoPlayArea(space);
    if (!playArea->init()) {
        delete playArea;
        return nullptr;
    }
    playArea->autorelease();
    return playArea;
}

DecoPlayArea::~DecoPlayArea()
{
    PlayTouchRecognizer::getInstance().removeDelegate(this);
    Notif::NC<Notif::Generic>::instance().unsubscribe(this);
    m_lifetime.reset();
    m_decorateCursor.reset();
    m_selectionCursor.reset();
    m_highlightOverlay.reset();
}

bool DecoPlayArea::init()
{
    if (!PlayAreaNode::init()) return false;
    m_highlightOverlay = std::make_unique<HighlightOverlay>(this);
    m_decorateCursor = DecoGameInterface::getInstance().createDecorateCursor(this);
    m_selectionCursor = std::make_unique<SelectionCursor>(this);
    GameInterface::getInstance().getScaleLimits(m_minScale, m_maxScale);
    m_tooltipLayer = TooltipLayer::create(m_space, true);
    if (m_tooltipLayer) attachChildWithOrder(m_tooltipLayer, std::numeric_limits<int32_t>::max());
    recreateSprites();
    for (const std::shared_ptr<Actor>& actor : std::vector<std::shared_ptr<Actor>>(m_space->getActors()))
        onActorAdded(Space::ActorAdded{m_space, actor.get()});
    scheduleCallback([this](float dt) { refreshAnimationPool(dt); }, float(AnimationPool::getInstance().poolTime()),
                     kPoolKey);
    subscribeNotes();
    scheduleCallback([this](float dt) { stepActorSprites(dt); }, kActorSpritesKey);
    return true;
}

void DecoPlayArea::refreshAnimationPool(float)
{
    AnimationPool::getInstance().refresh(0.5f);
}

void DecoPlayArea::stepActorSprites(float)
{
    updateActorSprites();
}

// ---- zoom and position

void DecoPlayArea::setUniformScale(float scale)
{
    PlayAreaNode::setUniformScale(scale);
}

void DecoPlayArea::setMinScale(float scale)
{
    if (!m_background) {
        PlayAreaNode::setMinScale(scale);
        return;
    }
    const sg::Rect visible = GameInterface::getInstance().getVisibleRect(getPositionRef(), 1.0f);
    const auto [minX, maxX, minY, maxY] = backgroundBounds();
    const float fitX = visible.size.width / (maxX - minX);
    const float fitY = visible.size.height / (maxY - minY);
    const float fit = fitX > fitY ? fitX : fitY;
    PlayAreaNode::setMinScale(fit > scale ? fit : scale);
}

std::array<float, 4> DecoPlayArea::backgroundBounds() const
{
    const auto* background = dynamic_cast<const BkgNode*>(m_background);
    const BkgNode::Bounds bounds = background ? background->getBounds() : BkgNode::Bounds{};
    return {bounds.minX, bounds.maxX, bounds.minY, bounds.maxY};
}

sg::Vec2 DecoPlayArea::clampPosition(const sg::Vec2& position, float zoom)
{
    if (!m_background) return position;
    GameInterface& game = GameInterface::getInstance();
    const sg::Rect visible = game.getVisibleRect(position, zoom);
    const auto [minX, maxX, minY, maxY] = backgroundBounds();
    return game.clampPosition(position, visible, {maxY, minY, minX, maxX}, zoom);
}

sg::Rect DecoPlayArea::visibleRectAt(const sg::Vec2& position) const
{
    return visibleRectAt(position, getUniformScale());
}

sg::Rect DecoPlayArea::visibleRectAt(const sg::Vec2& position, float zoom) const
{
    GameInterface& game = GameInterface::getInstance();
    const sg::Rect first = game.getVisibleRectAt(position, zoom);
    if (!m_background) return first;
    const auto [minX, maxX, minY, maxY] = backgroundBounds();
    const sg::Vec2 clamped = game.clampPositionAt(position, first, {maxY, minY, minX, maxX}, zoom);
    return game.getVisibleRectAt(clamped, zoom);
}

void DecoPlayArea::setPositionFromVec2(const sg::Vec2& position)
{
    const float zoom = getUniformScale();
    const sg::Vec2 old = getPositionRef();
    const sg::Vec2 clamped = clampPosition(position, zoom);
    if (clamped.x == old.x && clamped.y == old.y) return;
    PlayAreaNode::setPositionFromVec2(clamped);
    applyVisibleRect(visibleRectAt(position, zoom), zoom);
}

void DecoPlayArea::applyVisibleRect(const sg::Rect& rect, float zoom)
{
    for (const auto& [placeable, sprite] : m_placeableSprites) sprite->setVisibleRect(rect, zoom);
    for (const auto& [actor, sprite] : m_actorSprites) sprite->setVisibleRect(rect, zoom);
    if (m_highlightOverlay) m_highlightOverlay->setVisibleRect(rect);
}

void DecoPlayArea::updateVisibleRect(bool enabled)
{
    if (enabled) {
        applyVisibleRect(visibleRectAt(getPositionRef()), getUniformScale());
        return;
    }
    const sg::Rect empty(0.0f, 0.0f, 0.0f, 0.0f);
    for (const auto& [placeable, sprite] : m_placeableSprites) sprite->setVisibleRect(empty, 0.0f);
    for (const auto& [actor, sprite] : m_actorSprites) sprite->setVisibleRect(empty, 0.0f);
}

void DecoPlayArea::onViewChanged()
{
    const std::shared_ptr<ViewController> top = ViewControllerManager::getInstance().getTopViewController();
    updateVisibleRect(!(top && top->isPopup()));
}

void DecoPlayArea::setBackground(sg::Node* background)
{
    if (m_background) removeChildNode(m_background, true);
    m_background = background;
    if (m_background) attachChildWithOrder(m_background, std::numeric_limits<int32_t>::min());
    setMinScale(m_minScale);
}

sg::Camera* DecoPlayArea::getCamera()
{
    return m_camera;
}

// ---- panning and pinching

void DecoPlayArea::panAndZoom(const sg::Vec3& translation, const sg::Vec2&, const sg::Vec2&, float factor, float)
{
    const float current = getUniformScale();
    const float target = current * factor;
    if (target != current) setUniformScale(target);
    if (!nearlyEqual(getUniformScale(), target)) return;
    const sg::Vec2 position = getPositionRef();
    setPositionFromVec2(sg::Vec2(position.x + translation.x, position.y + translation.y));
}

void DecoPlayArea::panAndZoomEnded()
{
    setTouchInProgress(false);
    const float zoom = getUniformScale();
    const float snapped = std::round(2.0f * zoom) / 2.0f;
    if (std::fabs(zoom - snapped) < 0.1f) setUniformScale(snapped);
    const sg::Vec2 position = getPositionRef();
    setPositionFromVec2(sg::Vec2(std::trunc(position.x), std::trunc(position.y)));
    restartIdleTimer();
}

void DecoPlayArea::panTo(const sg::Vec2& tile, float anchorX, float anchorY, float duration, float zoom)
{
    if (zoom < 0.0f) zoom = getUniformScale();
    if (zoom < m_minScale) zoom = m_minScale;
    if (zoom > m_maxScale) zoom = m_maxScale;
    const sg::Vec2 world = IsoMath::tileToWorld(tile);
    const sg::Size screen = virtualSize();
    sg::Vec2 target(anchorX * screen.width - world.x * zoom, anchorY * screen.height - world.y * zoom);
    target = clampPosition(target, zoom);
    if (duration > 0.0f) {
        const sg::Rect now = visibleRectAt(getPositionRef());
        const sg::Rect then = visibleRectAt(target, zoom);
        applyVisibleRect(now.unionWithRect(then), getUniformScale());
        runNodeAction(sg::MoveTo::make(duration, target));
        runNodeAction(sg::ScaleTo::make(duration, zoom));
        return;
    }
    setUniformScale(zoom);
    setPositionFromVec2(target);
}

// ---- notes that pan and zoom

namespace {

// The centre of the screen's free area as fractions of the screen, 0 read as 0.5.
sg::Vec2 freeAreaAnchor(const sg::Rect& free, const sg::Size& screen)
{
    float x = (free.origin.x + free.size.width * 0.5f) / screen.width;
    float y = (free.origin.y + free.size.height * 0.5f) / screen.height;
    if (x == 0.0f) x = 0.5f;
    if (y == 0.0f) y = 0.5f;
    return sg::Vec2(x, y);
}

}  // namespace

void DecoPlayArea::onPanToPos(const PanToPosNote& note)
{
    const sg::Vec2 anchor = freeAreaAnchor(ViewControllerManager::getInstance().getAvailableScreenRect(), virtualSize());
    panTo(IsoMath::worldToTile(note.position), anchor.x, anchor.y, 0.5f, -1.0f);
}

void DecoPlayArea::onPanToTile(const PanToTileNote& note)
{
    float duration = note.duration;
    if (note.autoDuration) {
        const float d = IsoMath::distance(getPositionRef(), sg::Vec2(note.x, note.y)) / 200.0f;
        duration = d < 0.4f ? 0.4f : std::min(d, 0.9f);
    }
    const float zoom = note.keepZoom ? getUniformScale() : note.zoom;
    panTo(sg::Vec2(note.x, note.y), 0.5f, 0.5f, duration, zoom);
}

void DecoPlayArea::onZoomTo(const ZoomTo& note)
{
    const sg::Rect free = ViewControllerManager::getInstance().getAvailableScreenRect();
    const sg::Size screen = virtualSize();
    const sg::Vec2 centre(free.origin.x + free.size.width * 0.5f, free.origin.y + free.size.height * 0.5f);
    const sg::Vec2 position = getPositionRef();
    const float zoom = getUniformScale();
    const sg::Vec2 local((centre.x - position.x) / zoom, (centre.y - position.y) / zoom);
    panTo(IsoMath::worldToTile(local), centre.x / screen.width, centre.y / screen.height, 0.25f, note.zoom);
}

// ---- idle tooltips

void DecoPlayArea::restartIdleTimer()
{
    const int idle = AppConfig::get().getIntOr("idleTime", 0);
    if (idle <= 0) return;
    scheduleCallback([this](float dt) { hideIdleTooltips(dt); }, float(idle), kIdleKey);
}

void DecoPlayArea::hideIdleTooltips(float)
{
    if (m_tooltipLayer) m_tooltipLayer->setVisible(false);
}

void DecoPlayArea::showTooltipsForInteraction()
{
    if (m_decorateMode || m_targetMode) return;
    unscheduleCallback(kIdleKey);
    if (m_tooltipLayer) m_tooltipLayer->setVisible(true);
}

// ---- notes

void DecoPlayArea::subscribeNotes()
{
    auto& nc = Notif::NC<Notif::Generic>::instance();
    Space& space = *m_space;
    nc.subscribeFiltered<PlaceablesMoved>(LifetimeCallback<void()>(&DecoPlayArea::recreateSprites, *this), space);
    nc.subscribeFiltered<PlaceableAddedNote>(
        LifetimeCallback<void(const PlaceableAddedNote&)>(&DecoPlayArea::onPlaceableAdded, *this), space);
    nc.subscribeFiltered<PlaceableRemovedNote>(
        LifetimeCallback<void(const PlaceableRemovedNote&)>(&DecoPlayArea::onPlaceableRemoved, *this), space);
    nc.subscribeFiltered<PlaceableMovedNote>(
        LifetimeCallback<void(const PlaceableMovedNote&)>(&DecoPlayArea::onPlaceableMoved, *this), space);
    nc.subscribeFiltered<Space::ActorAdded>(
        LifetimeCallback<void(const Space::ActorAdded&)>(&DecoPlayArea::onActorAdded, *this), space);
    nc.subscribeFiltered<Space::ActorRemoved>(
        LifetimeCallback<void(const Space::ActorRemoved&)>(&DecoPlayArea::onActorRemoved, *this), space);
    nc.subscribe<TargetNeededNotification>(LifetimeCallback<void(const TargetNeededNotification&)>(
        [](DecoPlayArea& self, const TargetNeededNotification& note) { self.setTargetMode(true, note); }, *this));
    nc.subscribe<TargetCancelledNotification>(LifetimeCallback<void(const TargetCancelledNotification&)>(
        [](DecoPlayArea& self, const TargetCancelledNotification&) {
            self.setTargetMode(false, TargetNeededNotification{});
        },
        *this));
    nc.subscribe<HighlightEnter>(
        LifetimeCallback<void(const HighlightEnter&)>(&DecoPlayArea::onHighlightEnter, *this));
    nc.subscribe<HighlightExit>(LifetimeCallback<void()>(&DecoPlayArea::onHighlightExit, *this));
    nc.subscribe<PanToPosNote>(LifetimeCallback<void(const PanToPosNote&)>(&DecoPlayArea::onPanToPos, *this));
    nc.subscribe<PanToTileNote>(LifetimeCallback<void(const PanToTileNote&)>(&DecoPlayArea::onPanToTile, *this));
    nc.subscribe<ZoomTo>(LifetimeCallback<void(const ZoomTo&)>(&DecoPlayArea::onZoomTo, *this));
    nc.subscribe<ViewChangedNote>(LifetimeCallback<void()>(&DecoPlayArea::onViewChanged, *this));
}

}  // namespace Vrn
