#include "deco/Actor.h"

#include <utility>

#include "common/Notif/NC.h"
#include "core/GameInterface.h"
#include "deco/Animator.h"
#include "deco/Behavior.h"
#include "deco/DecoGameInterface.h"
#include "deco/DecoPlayArea.h"
#include "deco/PlaySprite.h"

namespace Vrn {

Actor::Actor(const std::string& kindName, const sg::Vec2& position) : TiledEntity("invisible.png"), m_kindName(kindName)
{
    m_imageName = "invisible.png";
    setPositionAndFootprint(position, sg::Size(0.0f, 0.0f));
}

Actor::~Actor() = default;

// --- Frame step and selection --------------------------------------------------------------

void Actor::passTime(double dt)
{
    TiledEntity::passTime(dt);
    if (!updateAnimators(dt)) return;
    if (!m_behaviorsEnabled || m_behaviors.empty()) return;
    // Held here, so that the behaviour outlives its own removal during the update.
    const BehaviorPtr current = m_behaviors.front();
    const int status = current->update(dt);
    // Only the behaviour that finished leaves: one that already left the front during its
    // update does not take the next with it.
    if (status != Behavior::Running && getCurrentBehavior() == current) popBehavior();
}

bool Actor::updateAnimators(double dt)
{
    if (!GameInterface::hasInstance() || !GameInterface::getInstance().hasPlayArea()) return true;
    auto* deco = dynamic_cast<DecoGameInterface*>(&GameInterface::getInstance());
    if (!deco) return true;
    sg::Node* node = deco->getPlayArea()->findNodeForEntity(this, false);
    if (!node) return false;
    auto* sprite = dynamic_cast<PlaySprite*>(node);
    if (!sprite) return true;
    for (const std::weak_ptr<Animator>& weak : sprite->getAnimators())
        if (const std::shared_ptr<Animator> animator = weak.lock()) animator->update(float(dt));
    return true;
}

void Actor::onSelected(bool selected)
{
    if (m_selectionCallback) m_selectionCallback(selected);
    Notif::NC<Notif::Generic>::instance().post(ActorSelectedNote{this});
    TiledEntity::onSelected(selected);
}

void Actor::collectInfo(std::list<std::shared_ptr<OverlayInfo>>& info)
{
    const BehaviorPtr& current = getCurrentBehavior();
    if (!current) return;
    if (std::shared_ptr<OverlayInfo> record = current->getInfo()) info.push_back(std::move(record));
}

void Actor::postChangedNote() { notifyImageChanged(); }

// --- Placement -----------------------------------------------------------------------------

sg::Vec2 Actor::getPosition() const { return m_position; }

void Actor::setPosition(const sg::Vec2& position) { m_position = position; }

Space* Actor::getSpace() { return m_space; }

const std::string& Actor::getKindName() const { return m_kindName; }

// --- The behaviour list --------------------------------------------------------------------

const Actor::BehaviorPtr& Actor::getCurrentBehavior() const
{
    static const BehaviorPtr none;
    return m_behaviors.empty() ? none : m_behaviors.front();
}

void Actor::switchFrom(const BehaviorPtr& previous)
{
    const BehaviorPtr current = getCurrentBehavior();
    if (current == previous) return;
    if (previous) previous->onEnd();
    if (current) {
        current->onBegin();
        current->start(this);
    }
}

bool Actor::pushBehavior(const BehaviorPtr& behavior)
{
    if (!behavior || m_behaviors.empty()) return false;
    const BehaviorPtr previous = getCurrentBehavior();
    m_behaviors.insert(std::prev(m_behaviors.end()), behavior);
    switchFrom(previous);
    return true;
}

bool Actor::replaceBehavior(const BehaviorPtr& behavior)
{
    if (!behavior || m_behaviors.empty()) return false;
    const BehaviorPtr previous = getCurrentBehavior();
    if (m_behaviors.size() > 1) m_behaviors.pop_front();
    m_behaviors.push_front(behavior);
    switchFrom(previous);
    return true;
}

bool Actor::pushBehaviors(const std::vector<BehaviorPtr>& behaviors)
{
    if (m_behaviors.empty()) return false;
    const BehaviorPtr previous = getCurrentBehavior();
    // Null entries are left out: the list holds behaviours only.
    const auto back = std::prev(m_behaviors.end());
    for (const BehaviorPtr& behavior : behaviors)
        if (behavior) m_behaviors.insert(back, behavior);
    switchFrom(previous);
    return true;
}

bool Actor::popBehavior()
{
    if (m_behaviors.size() < 2) return false;
    const BehaviorPtr previous = getCurrentBehavior();
    m_behaviors.pop_front();
    switchFrom(previous);
    return true;
}

void Actor::clearBehaviors()
{
    while (m_behaviors.size() > 1 && popBehavior()) {
    }
}

void Actor::setDefaultBehavior(const BehaviorPtr& behavior)
{
    if (!behavior) return;
    const BehaviorPtr previous = getCurrentBehavior();
    // The replaced default stays alive until the switch is over.
    BehaviorPtr replaced;
    if (m_behaviors.empty()) {
        m_behaviors.push_back(behavior);
    } else {
        replaced = std::exchange(m_behaviors.back(), behavior);
    }
    switchFrom(previous);
}

// --- Placeables ----------------------------------------------------------------------------

// Over a copy: a behaviour may change the list while it hears about a placeable.
void Actor::onPlaceableAdded(Placeable* placeable)
{
    for (const BehaviorPtr& behavior : std::vector<BehaviorPtr>(m_behaviors.begin(), m_behaviors.end()))
        if (behavior) behavior->onPlaceableAdded(placeable);
}

void Actor::onPlaceableMoved(Placeable* placeable, const sg::Vec2& oldPosition, float oldAngle)
{
    for (const BehaviorPtr& behavior : std::vector<BehaviorPtr>(m_behaviors.begin(), m_behaviors.end()))
        if (behavior) behavior->onPlaceableMoved(placeable, oldPosition, oldAngle);
}

void Actor::onPlaceableRemoved(Placeable* placeable)
{
    for (const BehaviorPtr& behavior : std::vector<BehaviorPtr>(m_behaviors.begin(), m_behaviors.end()))
        if (behavior) behavior->onPlaceableRemoved(placeable);
}

}  // namespace Vrn
