#include "deco/SimplePlaySprite.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <list>
#include <memory>

#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "deco/Entity.h"
#include "deco/OverlayInfo.h"
#include "deco/OverlayMaker.h"

namespace Vrn {
namespace {

constexpr int32_t kTopOrder = 1073741823;  // 2^30 - 1
constexpr int kImagePriority = 5;

}  // namespace

SimplePlaySprite* SimplePlaySprite::create(Entity* entity, sg::Node* parent)
{
    auto* sprite = new SimplePlaySprite(entity, parent);
    sprite->autorelease();
    return sprite;
}

SimplePlaySprite::SimplePlaySprite(Entity* entity, sg::Node* parent) : m_entity(entity)
{
    Notif::NC<Notif::Generic>::instance().subscribeFiltered<OverlaysChanged>(
        LifetimeCallback<void()>([](SimplePlaySprite& self) { self.updateOverlays(); }, *this),
        static_cast<const Entity&>(*entity));
    initWithImage(entity->getIconName(), {}, 0, "placeholder.png");
    applyPlacement();
    if (parent) parent->attachChildWithOrder(this, getOrder());
    updateOverlays();
    loadImage(entity->getImageName(), {}, kImagePriority, 0);
}

SimplePlaySprite::~SimplePlaySprite()
{
    Notif::NC<Notif::Generic>::instance().unsubscribe(this);
}

// ---- overlays and placement ----

void SimplePlaySprite::updateOverlays()
{
    removeAllChildNodesWithCleanup(true);
    std::list<std::shared_ptr<OverlayInfo>> overlays;
    m_entity->collectInfo(overlays);
    if (overlays.empty()) return;
    OverlayMaker* maker = OverlayMaker::instance();
    if (!maker) {
        static bool told = false;
        if (!told) VRN_LOG_WARN("No overlay maker is registered: flat sprites show no overlays");
        told = true;
        return;
    }
    const sg::Size& size = getContentSize();
    for (const auto& overlay : overlays) {
        if (!overlay) continue;
        sg::Node* node = maker->createOverlay(*overlay);
        if (!node) continue;
        node->setPositionXY(size.width * getAnchor().x + overlay->offsetX, overlay->offsetY);
        attachChild(node);
    }
}

void SimplePlaySprite::applyPlacement()
{
    setPositionFromVec2(m_entity->getPosition());
    setAnchor(m_entity->getAnchorPoint());
    const float scale = m_entity->getScale();
    if (m_entity->isFlipped()) {
        setVerticalScale(scale);
        setHorizontalScale(-scale);
    } else {
        setUniformScale(scale);
    }
}

// ---- scene overrides ----

int32_t SimplePlaySprite::getOrder() const
{
    if (m_entity->isFloorDecal()) return 1;
    const double order = double(kTopOrder) - std::trunc(double(m_entity->getPosition().y));
    return int32_t(std::clamp(order, 1.0, double(INT32_MAX)));
}

void SimplePlaySprite::setOpacity(uint8_t) {}

void SimplePlaySprite::setVisibleRect(const sg::Rect& rect)
{
    const bool visible = rect.intersectsRect(getBoundsInParent());
    if (visible == m_visible) return;
    m_visible = visible;
    if (visible) {
        loadImage(m_entity->getImageName(), {}, kImagePriority, 0);
        updateOverlays();
    } else {
        loadImage("invisible.png", {}, kImagePriority, 0);
        removeAllChildNodesWithCleanup(true);
    }
}

}  // namespace Vrn
