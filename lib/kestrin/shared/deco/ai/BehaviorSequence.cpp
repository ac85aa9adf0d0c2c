#include "deco/ai/BehaviorSequence.h"

#include <algorithm>

#include "common/DLog.h"
#include "deco/OverlayInfo.h"

namespace Vrn {

BehaviorSequence::BehaviorSequence(int type, const std::string& name, Actor* actor, std::size_t room,
                                   int repeatMode, int continueAfterFailure)
    : Behavior(type, name, actor), m_repeatMode(repeatMode), m_continueAfterFailure(continueAfterFailure)
{
    reserve(room);
}

BehaviorSequence::~BehaviorSequence() = default;

// --- Children ------------------------------------------------------------------------------

void BehaviorSequence::reserve(std::size_t n)
{
    if (n <= m_room) return;
    if (isRunning()) {
        const std::shared_ptr<Behavior> running = m_children[m_current];
        m_current = kNone;
        if (running) running->onEnd();
    }
    m_room = n;
    m_children.reserve(n);
    start(m_actor);
}

void BehaviorSequence::addBehavior(const std::shared_ptr<Behavior>& child)
{
    if (!isRunning()) {
        m_children.push_back(child);
        m_room = std::max(m_room, m_children.size());
        start(m_actor);
        return;
    }
    if (m_children.size() < m_room) {
        m_children.push_back(child);
        return;
    }
    // No room left: the running child ends and the sequence starts over.
    const std::shared_ptr<Behavior> running = m_children[m_current];
    m_current = kNone;
    if (running) running->onEnd();
    m_children.push_back(child);
    m_room = std::max<std::size_t>(m_room * 2, m_children.size());
    start(m_actor);
}

void BehaviorSequence::clear()
{
    if (isRunning()) {
        const std::shared_ptr<Behavior> running = m_children[m_current];
        m_current = kNone;
        if (running) running->onEnd();
    }
    m_children.clear();
}

const std::shared_ptr<Behavior>& BehaviorSequence::getBehavior() const
{
    if (!isRunning())
        VRN_FAIL("BehaviorSequence error: Sequence %s has no current behavior but getBehavior() was called.",
                 m_name.c_str());
    return m_children[m_current];
}

// --- Placeables ----------------------------------------------------------------------------

// Over a copy: a child may change the sequence while it hears about a placeable.
void BehaviorSequence::onPlaceableAdded(Placeable* placeable)
{
    for (const std::shared_ptr<Behavior>& child : std::vector<std::shared_ptr<Behavior>>(m_children))
        if (child) child->onPlaceableAdded(placeable);
}

void BehaviorSequence::onPlaceableMoved(Placeable* placeable, const sg::Vec2& oldPosition, float oldAngle)
{
    for (const std::shared_ptr<Behavior>& child : std::vector<std::shared_ptr<Behavior>>(m_children))
        if (child) child->onPlaceableMoved(placeable, oldPosition, oldAngle);
}

void BehaviorSequence::onPlaceableRemoved(Placeable* placeable)
{
    for (const std::shared_ptr<Behavior>& child : std::vector<std::shared_ptr<Behavior>>(m_children))
        if (child) child->onPlaceableRemoved(placeable);
}

// --- The protocol --------------------------------------------------------------------------

void BehaviorSequence::onBegin()
{
    Behavior::onBegin();
    if (isRunning())
        if (const std::shared_ptr<Behavior> running = m_children[m_current]) running->onBegin();
}

void BehaviorSequence::onEnd()
{
    if (isRunning())
        if (const std::shared_ptr<Behavior> running = m_children[m_current]) running->onEnd();
    Behavior::onEnd();
}

int BehaviorSequence::start(Actor* actor)
{
    m_current = kNone;
    startFrom(0, actor);
    return Running;
}

void BehaviorSequence::startFrom(std::size_t position, Actor* actor)
{
    if (isRunning() && position == m_current) return;
    if (isRunning()) {
        const std::shared_ptr<Behavior> running = m_children[m_current];
        m_current = kNone;
        if (running) running->onEnd();
    }
    for (std::size_t i = position; i < m_children.size(); ++i) {
        const std::shared_ptr<Behavior> child = m_children[i];
        if (!child || !child->isEnabled()) continue;
        m_current = i;
        child->onBegin();
        child->start(actor);
        return;
    }
}

int BehaviorSequence::update(double dt)
{
    if (!isRunning()) return Finished;
    const int own = Behavior::update(dt);
    if (own != Running) return own;
    // Held here: the child may clear the sequence while it updates.
    const std::size_t index = m_current;
    const std::shared_ptr<Behavior> child = m_children[index];
    const int status = child->update(dt);
    if (status == Running) return Running;
    if (status == Failed && m_continueAfterFailure == 0) return Failed;
    // Moves on only from the child that stopped; a sequence changed under it keeps its state.
    if (m_current == index && index < m_children.size() && m_children[index] == child) {
        startFrom(index + 1, m_actor);
        if (!isRunning() && m_repeatMode == 1) start(m_actor);
    }
    return isRunning() ? Running : status;
}

// --- Records, handles and visitors ---------------------------------------------------------

std::shared_ptr<OverlayInfo> BehaviorSequence::getInfo()
{
    if (!isRunning() || !m_children[m_current]) return nullptr;
    return m_children[m_current]->getInfo();
}

void BehaviorSequence::receiveInfo(const std::shared_ptr<void>& first, const std::shared_ptr<void>& second)
{
    for (const std::shared_ptr<Behavior>& child : m_children)
        if (child) child->receiveInfo(first, second);
}

void BehaviorSequence::visit(const std::function<void(Behavior&)>& visitor)
{
    for (const std::shared_ptr<Behavior>& child : std::vector<std::shared_ptr<Behavior>>(m_children))
        if (child) child->visit(visitor);
    visitor(*this);
}

}  // namespace Vrn
