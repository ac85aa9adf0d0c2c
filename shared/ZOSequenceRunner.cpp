#include "ZOSequenceRunner.h"

#include "ActorSpriteNotes.h"
#include "Building.h"
#include "BuildingInfo.h"
#include "Camera/CombatCamera.h"
#include "Campus.h"
#include "Character.h"
#include "CharacterAction.h"
#include "CharacterSkinInfo.h"
#include "SequenceCoordinator.h"
#include "ZOActor.h"
#include "common/CheckedAt.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "core/GameInterface.h"
#include "view/AnimModelMapper.h"
#include "view/CharActionAnimSequence.h"
#include "view/CharActionWalkNode.h"
#include "view/EdgeAnimAction.h"

namespace Vrn {
namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

// The minimum of remaining action time the time-out rule keeps in hand, in seconds.
constexpr float kTimeoutMargin = 7.0f;

std::shared_ptr<AnimModelMapper> mapper()
{
    if (!GameInterface::hasInstance()) return nullptr;
    return GameInterface::getInstance().getAnimModelMapper();
}

// The character's state in its campus's coordinator; None off a campus.
SequenceCoordinator::ActionState actionStateOf(Character& character)
{
    Campus* campus = character.getCampus();
    return campus ? campus->sequenceCoordinator().getActionState(character) : SequenceCoordinator::None;
}

}  // namespace

ZOSequenceRunner::ZOSequenceRunner(std::shared_ptr<CharActionAnimSequence> sequence, ZOActor* actor,
                                   Building* building, bool useLoadEdge, std::function<void()> listener)
    : SequenceRunnerBase(std::move(sequence)), m_useLoadEdge(useLoadEdge), m_actor(actor), m_building(building)
{
    setAdvanceHook(std::move(listener));
}

ZOSequenceRunner::~ZOSequenceRunner() = default;

// --- The walk ------------------------------------------------------------------------------------

void ZOSequenceRunner::step()
{
    if (!m_ready) return;
    SequenceRunnerBase::step();
    if (!m_currentAnimation.empty()) return;
    if (const auto* walk = dynamic_cast<const CharActionWalkNode*>(m_currentNode)) {
        if (!walk->m_walkAnimName.empty()) {
            m_currentAnimation = mapAnimation(walk->m_walkAnimName);
        } else if (m_actor && m_actor->getSkin()) {
            m_currentAnimation = m_actor->getSkin()->walkAnimId();
        }
    }
    m_nextDestination.clear();
}

const CharActionEdge* ZOSequenceRunner::chooseNextEdge()
{
    if (!m_currentNode) {
        if (m_useLoadEdge && m_sequence->loadEdge()) return m_sequence->loadEdge();
        // A sequence read without a start edge holds one that leads nowhere.
        const CharActionEdge* start = m_sequence->startEdge();
        return start && !start->m_destinationId.empty() ? start : nullptr;
    }
    if (m_stopRequested) return m_sequence->endEdge();
    if (!m_nextDestination.empty()) return &m_currentNode->getEdge(m_nextDestination);

    const std::string& timeoutNode = m_sequence->timeoutNodeId();
    if (m_sequence->type() == CharAnimSequenceType::Character && !timeoutNode.empty()) {
        if (Character* character = actorAsCharacter()) {
            const float left = static_cast<float>(actionTimeLeft(*character).value_or(0.0));
            const float rest = m_currentNode->timeToTimeoutNode() - m_currentNode->animationDuration();
            if (left - kTimeoutMargin < rest) {
                if (m_currentNode->nodeId() == timeoutNode) return nullptr;
                const std::string& next = m_currentNode->nextNodeTowardTimeout();
                if (!next.empty()) return &m_currentNode->getEdge(next);
            }
        }
    }
    return &m_currentNode->pickEdge();
}

void ZOSequenceRunner::runEdgeActions(const CharActionEdge& edge)
{
    const bool onLoadEdge = &edge == m_sequence->loadEdge();
    for (const EdgeAnimAction& action : edge.m_actions) runEdgeAction(action, onLoadEdge);
}

bool ZOSequenceRunner::runEvent(const EdgeAnimAction& action)
{
    runEdgeAction(action, false);
    return true;
}

void ZOSequenceRunner::runEdgeAction(const EdgeAnimAction& action, bool onLoadEdge)
{
    switch (m_sequence->type()) {
        case CharAnimSequenceType::Character: runCharacterAction(action, onLoadEdge); break;
        case CharAnimSequenceType::Building: runBuildingSequenceAction(action); break;
        default: break;
    }
}

Character* ZOSequenceRunner::actorAsCharacter() const
{
    return dynamic_cast<Character*>(m_actor);
}

std::optional<double> ZOSequenceRunner::actionTimeLeft(Character& character)
{
    if (character.hasCurrentAction()) return character.actionTimeLeft();
    Campus* campus = character.getCampus();
    const CharacterAction* action = campus ? campus->sequenceCoordinator().currentAction(character) : nullptr;
    if (!action) return std::nullopt;
    return action->remainingTime();
}

Building& ZOSequenceRunner::requireBuilding()
{
    if (!m_building)
        VRN_FAIL("Trying to play building animation on character '%s' which has no building.",
                 m_actor ? m_actor->getId().c_str() : "");
    return *m_building;
}

Character& ZOSequenceRunner::requireBuildingAndCharacter()
{
    requireBuilding();
    Character* character = actorAsCharacter();
    if (!character) VRN_FAIL("Only characters can do PlayBuildingAnimation");
    return *character;
}

void ZOSequenceRunner::runCharacterAction(const EdgeAnimAction& action, bool onLoadEdge)
{
    using Type = EdgeAnimActionType;
    switch (action.m_type) {
        case Type::AttachProp: {
            const std::string model = mapPropModel(action.m_id);
            const std::string instance = propInstanceFor(action.m_id);
            if (!model.empty() && m_actor) m_actor->attachProp(instance, model, action.m_target);
            break;
        }
        case Type::RemoveProp:
            if (m_actor) m_actor->removeProp(propInstanceFor(action.m_id));
            break;
        case Type::PlayPropAnim: {
            const std::string instance = propInstanceFor(action.m_id);
            if (m_actor) m_actor->playPropAnimation(instance, mapAnimation(action.m_target));
            break;
        }
        case Type::StopPropAnim:
            if (m_actor) m_actor->stopPropAnimation(propInstanceFor(action.m_id));
            break;
        case Type::PlayBuildingAnim: {
            Character& character = requireBuildingAndCharacter();
            const std::string animation = mapAnimation(action.m_id);
            const SequenceCoordinator::ActionState state = actionStateOf(character);
            if (state == SequenceCoordinator::Ending || state == SequenceCoordinator::None)
                m_building->playBuildingAnimation(animation, character.getId());
            else
                m_building->playSlotAnimation(&character, animation);
            break;
        }
        case Type::StopBuildingAnim: {
            Character& character = requireBuildingAndCharacter();
            if (actionStateOf(character) == SequenceCoordinator::Ending)
                m_building->stopBuildingAnimation(character.getId(), 1);
            else
                m_building->stopSlotAnimation(&character);
            break;
        }
        case Type::AttachBuildingProp: {
            Character& character = requireBuildingAndCharacter();
            const std::string model = mapPropModel(action.m_id);
            if (model.empty()) break;
            std::string joint = action.m_target;
            if (m_building->occupantCount() > 0) {
                const int32_t index = m_building->slotOccupancyOf(character).m_slotIndex;
                if (index >= 0) {
                    BuildingInfo* info = m_building->getBuildingInfo();
                    if (!info) VRN_FAIL("Building '%s' has no configuration", m_building->getId().c_str());
                    const BuildingActionSlot& slot =
                        checkedAt(info->m_actionSlots, static_cast<std::size_t>(index),
                                  "building->getBuildingInfo()->m_actionSlots", "buildingSlot.m_slotIndex", __FILE__,
                                  static_cast<uint64_t>(__LINE__));
                    if (!slot.m_attachBone.empty()) joint = slot.m_attachBone;
                }
            }
            m_building->attachProp(propInstanceFor(action.m_id), model, joint);
            break;
        }
        case Type::RemoveBuildingProp:
            requireBuilding().removeProp(propInstanceFor(action.m_id));
            break;
        case Type::PlayBuildingPropAnim: {
            Building& building = requireBuilding();
            building.playPropAnimation(propInstanceFor(action.m_id), mapAnimation(action.m_target));
            break;
        }
        case Type::StopBuildingPropAnim:
            requireBuilding().stopPropAnimation(propInstanceFor(action.m_id));
            break;
        case Type::AddBuildingSequence:
            requireBuilding().acquireSequence(action.m_id, onLoadEdge, std::string());
            break;
        case Type::RemoveBuildingSequence: {
            Building& building = requireBuilding();
            if (building.isSequenceRunning(action.m_id)) building.releaseSequence(action.m_id, true);
            break;
        }
        case Type::AddShadow:
            if (m_actor) m_actor->setShadowVisible(true);
            break;
        case Type::RemoveShadow:
            if (m_actor) m_actor->setShadowVisible(false);
            break;
        case Type::SetTrailingAABB:
            nc().post(SetTrailingAABBNote{m_actor, action.m_numValue});
            break;
        case Type::DisableOutlineFloor:
            if (m_actor) m_actor->setOutlineFloor(false);
            break;
        case Type::EnableOutlineFloor:
            if (m_actor) m_actor->setOutlineFloor(true);
            break;
        // Camera props go on the current camera of index 2 when it is a combat camera.
        case Type::AttachCamProp:
            if (CombatCamera* camera = CombatCamera::find()) camera->addProp(action.m_id);
            break;
        case Type::PlayCamPropAnimation:
            if (CombatCamera* camera = CombatCamera::find()) camera->setPropAnimation(action.m_id, action.m_target);
            break;
        case Type::RemoveCamProp:
            if (CombatCamera* camera = CombatCamera::find()) camera->removeProp(action.m_id);
            break;
        default: break;
    }
}

void ZOSequenceRunner::runBuildingSequenceAction(const EdgeAnimAction& action)
{
    if (!m_building) return;
    using Type = EdgeAnimActionType;
    const std::shared_ptr<AnimModelMapper> names = mapper();
    switch (action.m_type) {
        case Type::AttachProp:
        case Type::AttachBuildingProp: {
            const std::string model = names ? names->mapModelForBuilding(action.m_id, *m_building) : action.m_id;
            if (!model.empty()) m_building->attachProp(propInstanceFor(action.m_id), model, action.m_target);
            break;
        }
        case Type::RemoveProp:
        case Type::RemoveBuildingProp: m_building->removeProp(propInstanceFor(action.m_id)); break;
        case Type::PlayPropAnim:
        case Type::PlayBuildingPropAnim: {
            const std::string animation =
                names ? names->mapAnimationForBuilding(action.m_target, *m_building) : action.m_target;
            m_building->playPropAnimation(propInstanceFor(action.m_id), animation);
            break;
        }
        case Type::StopPropAnim:
        case Type::StopBuildingPropAnim: m_building->stopPropAnimation(propInstanceFor(action.m_id)); break;
        default: break;
    }
}

// --- Props ---------------------------------------------------------------------------------------

void ZOSequenceRunner::removeProp(const std::string& propId)
{
    const auto it = m_propInstances.find(propId);
    if (it == m_propInstances.end()) return;
    if (m_sequence->type() == CharAnimSequenceType::Building) {
        if (m_building) m_building->removeProp(it->second);
    } else if (m_actor) {
        m_actor->removeProp(it->second);
    }
}

void ZOSequenceRunner::removeAllProps()
{
    for (const std::string& id : m_sequence->characterPropModelIds()) removeProp(id);
    if (!m_building) return;
    for (const std::string& id : m_sequence->buildingPropModelIds())
        if (const auto it = m_propInstances.find(id); it != m_propInstances.end()) m_building->removeProp(it->second);
}

// --- Names ---------------------------------------------------------------------------------------

std::string ZOSequenceRunner::mapAnimation(const std::string& name)
{
    const std::shared_ptr<AnimModelMapper> names = mapper();
    if (!names) return name;
    if (m_actor) return names->mapAnimationForCharacter(name, *m_actor, m_building, std::string());
    if (m_building) return names->mapAnimationForBuilding(name, *m_building);
    return name;
}

std::string ZOSequenceRunner::mapPropModel(const std::string& name)
{
    const std::shared_ptr<AnimModelMapper> names = mapper();
    if (!names) return name;
    if (m_actor) return names->mapModelForCharacter(name, *m_actor, m_building);
    if (m_building) return names->mapModelForBuilding(name, *m_building);
    return name;
}

}  // namespace Vrn
