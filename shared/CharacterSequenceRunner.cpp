#include "CharacterSequenceRunner.h"

#include <algorithm>
#include <cmath>

#include "Building.h"
#include "BuildingTravelBehavior.h"
#include "BuildingInfo.h"
#include "Campus.h"
#include "Character.h"
#include "CharacterActionInfo.h"
#include "CharacterSkinInfo.h"
#include "RoadManager.h"
#include "TimedInvisibleBehavior.h"
#include "TravelBehavior.h"
#include "WaitBehavior.h"
#include "ZOActor.h"
#include "ZOActorInfo.h"
#include "ZOPathfinder.h"
#include "common/CLog.h"
#include "common/Notif/NC.h"
#include "common/Random.h"
#include "core/GameInterface.h"
#include "deco/Behavior.h"
#include "deco/ai/AnimationMovementBehavior.h"
#include "deco/ai/SimpleAnimationBehavior.h"
#include "view/AnimModelMapper.h"
#include "view/CharActionAnimSequence.h"
#include "view/CharActionAnimationNode.h"
#include "view/CharActionBlankNode.h"
#include "view/CharActionFlyNode.h"
#include "view/CharActionStopNode.h"
#include "view/CharActionTravelBuildingNode.h"
#include "view/CharActionTravelNode.h"
#include "view/CharActionWaitNode.h"
#include "view/CharTimedInvisibleNode.h"

namespace Vrn {
namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

constexpr int kRestingType = 1;
constexpr int kStoppedType = 3;
// Draws of a tile that is not a road before any walkable tile is taken.
constexpr int kOffRoadDraws = 32;
// Closer than this to its target, an actor is there.
constexpr float kArrivedDistance = 0.0001f;

const std::string& sizeTypeOf(const ZOActor* actor)
{
    static const std::string none;
    const CharacterSkinInfo* skin = actor ? actor->getSkin() : nullptr;
    return skin ? skin->modelSizeType() : none;
}

sg::Vec2 tileCentre(const sg::Vec2& tile)
{
    return sg::Vec2(std::trunc(tile.x) + 0.5f, std::trunc(tile.y) + 0.5f);
}

}  // namespace

CharacterSequenceRunner::CharacterSequenceRunner(std::shared_ptr<CharActionAnimSequence> sequence, ZOActor* actor,
                                                 Building* building, bool useLoadEdge, int behaviorType,
                                                 const std::vector<Character*>& group,
                                                 const CharacterActionInfo* actionInfo)
    : ZOSequenceRunner(std::move(sequence), actor, building, useLoadEdge, nullptr),
      m_lifetime(std::make_shared<Lifetime::tag>()),
      m_actionInfo(actionInfo),
      m_group(group),
      m_modelSizeKey(makeModelSizeKey(actor, group))
{
    m_behaviorType = behaviorType;
    if (m_actionInfo && m_actionInfo->isLockstep())
        nc().subscribe<LockStep>(LifetimeCallback<void(const LockStep&)>(&CharacterSequenceRunner::onLockStep, *this));
}

CharacterSequenceRunner::~CharacterSequenceRunner()
{
    nc().unsubscribe(this);
}

std::string CharacterSequenceRunner::makeModelSizeKey(const ZOActor* actor, const std::vector<Character*>& group)
{
    if (group.empty() || sizeTypeOf(actor).empty()) return {};
    std::vector<std::string> sizes;
    for (const Character* member : group) {
        const std::string& size = sizeTypeOf(member);
        if (size.empty()) return {};
        sizes.push_back(size);
    }
    std::sort(sizes.begin(), sizes.end());
    std::string key = sizeTypeOf(actor) + ":";
    for (const std::string& size : sizes) key += size;
    return key;
}

// --- The walk ------------------------------------------------------------------------------------

void CharacterSequenceRunner::step()
{
    if (!m_ready || m_finished) return;
    const CharActionNode* before = m_currentNode;
    ZOSequenceRunner::step();
    if (m_finished) return;
    bool apply = m_currentNode != before;
    if (!apply && m_actor) {
        const std::shared_ptr<Behavior>& current = m_actor->getCurrentBehavior();
        apply = !current || current->getType() == kRestingType;
    }
    if (apply) applyCurrentNode();
}

void CharacterSequenceRunner::finish()
{
    if (!m_actor || m_actor->currentSequence().get() != this) return;
    ZOSequenceRunner::finish();
}

void CharacterSequenceRunner::stop()
{
    m_behaviorType = kStoppedType;
    if (m_actor) {
        const std::shared_ptr<Behavior>& current = m_actor->getCurrentBehavior();
        if (current && current->getType() != kRestingType) {
            current->setType(kStoppedType);
            m_actor->postAnimLoopUpdate(1);
        }
    }
    ZOSequenceRunner::stop();
}

void CharacterSequenceRunner::skipToEnd()
{
    ZOSequenceRunner::skipToEnd();
    if (m_actor) m_actor->clearBehaviors();
    m_finished = true;
    if (!m_currentAnimation.empty()) applyCurrentNode();
}

std::string CharacterSequenceRunner::mapAnimation(const std::string& name)
{
    if (!m_actor || !GameInterface::hasInstance()) return ZOSequenceRunner::mapAnimation(name);
    const std::shared_ptr<AnimModelMapper> mapper = GameInterface::getInstance().getAnimModelMapper();
    if (!mapper) return name;
    return mapper->mapAnimationForCharacter(name, *m_actor, m_building, m_modelSizeKey);
}

// --- Nodes to behaviours -------------------------------------------------------------------------

void CharacterSequenceRunner::applyCurrentNode()
{
    if (!m_actor) return;
    const CharActionNode* node = m_currentNode;
    if (!node) {
        pushAnimationBehavior(nullptr);
        return;
    }
    if (const auto* travel = dynamic_cast<const CharActionTravelNode*>(node)) {
        auto behavior = std::make_shared<TravelBehavior>(m_behaviorType, travel->m_walkAnimName, m_actor,
                                                         travel->m_walkAnimName, m_actor->getSpace(), travel->m_route,
                                                         0, 0);
        behavior->rebuild();
        m_actor->pushBehavior(behavior);
        return;
    }
    if (const auto* inside = dynamic_cast<const CharActionTravelBuildingNode*>(node)) {
        m_actor->pushBehavior(std::make_shared<BuildingTravelBehavior>(m_behaviorType, inside->m_walkAnimName, m_actor,
                                                                       inside->m_movement, inside->m_locators));
        return;
    }
    if (const auto* invisible = dynamic_cast<const CharTimedInvisibleNode*>(node)) {
        m_actor->pushBehavior(std::make_shared<TimedInvisibleBehavior>(m_behaviorType, m_actor, invisible->m_duration));
        return;
    }
    if (const auto* wait = dynamic_cast<const CharActionWaitNode*>(node)) {
        auto behavior = std::make_shared<WaitBehavior>(m_behaviorType, m_actor);
        if (wait->m_released) behavior->finish();
        m_actor->pushBehavior(behavior);
        return;
    }
    if (dynamic_cast<const CharActionWalkNode*>(node)) {
        applyWalkNode();
        return;
    }
    // Flights come with the flight behaviour; until then a flight node passes at once.
    if (dynamic_cast<const CharActionFlyNode*>(node)) return;
    if (dynamic_cast<const CharActionBlankNode*>(node) || dynamic_cast<const CharActionStopNode*>(node)) return;
    pushAnimationBehavior(node);
}

void CharacterSequenceRunner::pushAnimationBehavior(const CharActionNode* node)
{
    const auto* animation = dynamic_cast<const CharActionAnimationNode*>(node);
    int loops = animation ? drawLoops(*animation) : 1;
    applyLockstep(loops);
    std::shared_ptr<Behavior> behavior;
    if (animation && animation->m_allowRootTransforms)
        behavior = std::make_shared<AnimationMovementBehavior>(m_behaviorType, m_currentAnimation, m_actor, loops);
    else
        behavior = std::make_shared<SimpleAnimationBehavior>(m_behaviorType, m_currentAnimation, m_actor,
                                                             m_currentAnimation, loops);
    m_actor->pushBehavior(behavior);
}

int CharacterSequenceRunner::drawLoops(const CharActionNode& node)
{
    const auto& animation = static_cast<const CharActionAnimationNode&>(node);
    int loops = randomInt(animation.m_minLoops, animation.m_maxLoops);
    Character* character = actorAsCharacter();
    if (m_sequence->timeoutNodeId().empty() || !character) return loops;
    const std::optional<double> left = actionTimeLeft(*character);
    if (!left) return loops;
    const double duration = node.animationDuration();
    // A node without a duration cannot be fitted.
    if (!(duration > 0.0)) return loops;
    const double fit = std::floor((*left - (double(node.timeToTimeoutNode()) - duration)) / duration);
    if (fit <= double(animation.m_maxLoops)) loops = fit < 1.0 ? 1 : int(fit);
    return loops;
}

void CharacterSequenceRunner::applyLockstep(int& loops)
{
    if (!m_actionInfo || !m_actionInfo->isLockstep()) return;
    if (m_pendingLoops == -1) {
        const std::vector<Character*> group = m_group;
        for (Character* member : group) nc().post(LockStep{member, loops});
    } else {
        loops = m_pendingLoops;
        m_pendingLoops = -1;
    }
}

void CharacterSequenceRunner::onLockStep(const LockStep& note)
{
    if (note.character && static_cast<ZOActor*>(note.character) == m_actor) m_pendingLoops = note.loops;
}

// --- Walks ---------------------------------------------------------------------------------------

void CharacterSequenceRunner::applyWalkNode()
{
    moveToPoint(pickWanderTarget());
}

sg::Vec2 CharacterSequenceRunner::pickWanderTarget()
{
    Campus* campus = m_actor->getCampus();
    if (!campus) return m_actor->getPosition();
    const ZOActorInfo* info = m_actor->getInfo();
    sg::Vec2 target;
    const float draw = randomFloat(0.0f, 1.0f);
    if (info && draw < info->wanderOnGrassChance()) {
        target = campus->randomUnlockedTile(false);
        for (int i = 1; i < kOffRoadDraws && campus->roadManager().roadTileAt(target); ++i)
            target = campus->randomUnlockedTile(false);
        target = tileCentre(target);
    } else if (info && !info->walkLockedDistrict().empty()) {
        target = campus->randomPointInDistrict(info->walkLockedDistrict());
    } else if (campus->roadManager().hasRoads()) {
        target = campus->roadManager().randomRoadPointNear(m_actor->getPosition());
    } else {
        target = tileCentre(campus->randomUnlockedTile(false));
    }
    m_actor->setDestination(target.x, target.y);
    return target;
}

void CharacterSequenceRunner::moveToPoint(const sg::Vec2& target)
{
    const sg::Vec2 position = m_actor->getPosition();
    if (std::hypot(position.x - target.x, position.y - target.y) < kArrivedDistance) {
        auto wait = std::make_shared<WaitBehavior>(0, m_actor);
        wait->finish();
        m_actor->pushBehavior(wait);
        return;
    }
    Campus* campus = m_actor->getCampus();
    if (!campus) return;
    std::vector<sg::Vec2> path;
    const bool direct = campus->pathfinder().findPath(path, position, target);
    insertMoveBehavior(path, direct);
}

void CharacterSequenceRunner::insertMoveBehavior(const std::vector<sg::Vec2>& path, bool direct)
{
    // The walk's own planner decides what a straight fallback means for it.
    (void)direct;
    if (!m_actor) return;
    auto behavior = std::make_shared<TravelBehavior>(0, m_currentAnimation, m_actor, m_currentAnimation,
                                                     m_actor->getSpace(), path, 0, 0);
    // An empty route has no end to plan towards: the walk ends at once.
    if (!path.empty()) behavior->rebuild();
    m_actor->pushBehavior(behavior);
    if (!path.empty()) m_actor->setDestination(path.back().x, path.back().y);
    else VRN_CLOG("Error: insertMoveBehavior inserting a behavior with an empty path!");
}

// --- Services for the coordinator ----------------------------------------------------------------

void CharacterSequenceRunner::resetTransformations()
{
    if (!m_actor) return;
    auto* movement = dynamic_cast<AnimationMovementBehavior*>(m_actor->getCurrentBehavior().get());
    if (!movement) return;
    Character* character = actorAsCharacter();
    if (!character) {
        VRN_CLOG("Can't reset transformation with a NULL character.");
        return;
    }
    if (!actionTimeLeft(*character)) {
        VRN_CLOG("Can't reset transformations on '%s' when they are not running an action.",
                   character->getId().c_str());
        return;
    }
    if (!m_building || !m_building->getBuildingInfo()) return;
    const int32_t index = m_building->slotOccupancyOf(*character).m_slotIndex;
    const auto& slots = m_building->getBuildingInfo()->m_actionSlots;
    if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) return;
    const sg::Vec3& facing = slots[static_cast<std::size_t>(index)].getLocator(character->getId()).m_direction;
    m_actor->setDirection(facing.x, facing.z);
    m_actor->setFacing(sg::Vec2(facing.x, facing.z));
    movement->setStartYaw(movement->getStartYaw());
}

void CharacterSequenceRunner::releaseWaits()
{
    if (m_actor)
        if (auto* wait = dynamic_cast<WaitBehavior*>(m_actor->getCurrentBehavior().get())) wait->finish();
    for (const auto& [id, node] : m_sequence->nodes())
        if (auto* wait = dynamic_cast<CharActionWaitNode*>(node.get())) wait->m_released = true;
}

}  // namespace Vrn
