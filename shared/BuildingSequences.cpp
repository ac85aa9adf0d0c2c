// The building's named sequences with their users, the animations its sprite's animators ask
// for, its doors, its elevator and its facades.

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "Building.h"
#include "BuildingInfo.h"
#include "BuildingNotes.h"
#include "BuildingSequenceInfo.h"
#include "Character.h"
#include "CharacterAction.h"
#include "CharacterActionInfo.h"
#include "Facade.h"
#include "GameLogicParameters.h"
#include "ZOSequenceRunner.h"
#include "ZOSoundManager.h"
#include "ZOUtils.h"
#include "common/CLog.h"
#include "common/CheckedAt.h"
#include "common/Notif/NC.h"
#include "common/Random.h"
#include "deco/Animation3DFactory.h"
#include "deco/Animator.h"
#include "view/CharActionAnimSequence.h"
#include "view/CharActionAnimationNode.h"
#include "view/CharActionBlankNode.h"
#include "view/CharAnimSequenceFactory.h"

namespace Vrn {
namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

}  // namespace

// --- Sequences --------------------------------------------------------------------------------

void Building::startSequence(const std::string& name, bool endAnimation, const std::string& followUp, bool)
{
    if (isSequenceRunning(name)) return;
    auto sequence = std::make_shared<BuildingSequenceInfo>();
    sequence->endAnimation = endAnimation;
    CharAnimSequenceFactory& factory = CharAnimSequenceFactory::instance();
    // A name without a record stays a plain name the sprite plays.
    if (factory.hasConfig(name)) {
        std::shared_ptr<CharActionAnimSequence> config = factory.get(name);
        if (!config || config->type() != CharAnimSequenceType::Building) {
            VRN_CLOG("Building '%s' trying to use animation sequence '%s' which isn't a building sequence",
                     getId().c_str(), name.c_str());
            return;
        }
        sequence->config = config;
        Building* self = this;
        sequence->runner = std::make_shared<ZOSequenceRunner>(
            config, nullptr, this, endAnimation,
            [self, name, followUp] { self->onSequenceFinished(name, followUp); });
    }
    const std::shared_ptr<ZOSequenceRunner> runner = sequence->runner;
    m_runningSequences.emplace(name, std::move(sequence));
    if (runner) runner->startDownload();
}

void Building::playSequence(const std::string& name, bool endAnimation)
{
    startSequence(name, endAnimation, std::string(), false);
}

void Building::acquireSequence(const std::string& name, bool endAnimation, const std::string& followUp)
{
    if (const auto it = m_runningSequences.find(name); it != m_runningSequences.end()) {
        ++it->second->useCount;
        return;
    }
    startSequence(name, endAnimation, followUp, false);
}

void Building::releaseSequence(const std::string& name, bool immediate)
{
    const auto it = m_runningSequences.find(name);
    if (it == m_runningSequences.end()) return;
    BuildingSequenceInfo& sequence = *it->second;
    if (--sequence.useCount > 0) return;
    if (sequence.state == BuildingSequenceInfo::Started || !sequence.config || !sequence.config->endEdge()) {
        stopSequenceNow(name, immediate);
        return;
    }
    if (sequence.runner) sequence.runner->stop();
    sequence.repeatCount = 1;
    sequence.state = BuildingSequenceInfo::Finishing;
}

void Building::releaseSequenceIfRunning(const std::string& name, bool immediate)
{
    if (isSequenceRunning(name)) releaseSequence(name, immediate);
}

void Building::stopSequenceNow(const std::string& name, bool immediate)
{
    const auto it = m_runningSequences.find(name);
    if (it == m_runningSequences.end()) return;
    // Kept alive until the erase: stopping may call back into this building.
    const std::shared_ptr<BuildingSequenceInfo> sequence = it->second;
    if (sequence->runner) sequence->runner->stop();
    nc().post(StopBuildingAnimNote{this, name, immediate});
    m_runningSequences.erase(name);
}

const BuildingSequenceInfo* Building::runningSequence(const std::string& name) const
{
    const auto it = m_runningSequences.find(name);
    return it == m_runningSequences.end() ? nullptr : it->second.get();
}

void Building::acquireSequences(const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        if (m_sequenceUseCounts[name]++ == 0) playSequence(name, false);
}

void Building::releaseSequences(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        const auto it = m_sequenceUseCounts.find(name);
        if (it == m_sequenceUseCounts.end()) continue;
        if (--it->second > 0) continue;
        m_sequenceUseCounts.erase(it);
        releaseSequence(name, true);
    }
}

void Building::advanceSequence(const std::string& name, const std::string& followUp)
{
    const auto it = m_runningSequences.find(name);
    if (it != m_runningSequences.end()) stepSequence(*it->second, followUp);
}

void Building::stepSequence(BuildingSequenceInfo& sequence, const std::string& followUp)
{
    if (!followUp.empty()) ZOSoundManager::instance().onEvent("BuildingSequence", followUp);
    if (!sequence.runner) return;
    sequence.runner->step();
    updateSequenceNode(sequence);
}

void Building::updateSequenceNode(BuildingSequenceInfo& sequence)
{
    const CharActionNode* node = sequence.runner ? sequence.runner->currentNode() : nullptr;
    if (const auto* animation = dynamic_cast<const CharActionAnimationNode*>(node)) {
        sequence.repeatCount = randomInt(animation->m_minLoops, animation->m_maxLoops);
        return;
    }
    if (dynamic_cast<const CharActionBlankNode*>(node)) return;
    VRN_CLOG("Building '%s' is using a sequence '%s' with non-animation nodes", getId().c_str(),
             sequence.config ? sequence.config->sequenceId().c_str() : "");
}

void Building::onSequenceFinished(const std::string& name, const std::string&)
{
    const auto it = m_runningSequences.find(name);
    if (it == m_runningSequences.end()) return;
    const std::shared_ptr<BuildingSequenceInfo> sequence = it->second;
    updateSequenceNode(*sequence);
    // A finished countdown shows the scaffolding's next stage.
    if (name == kConstructionSequence && m_state == ReadyToFinish)
        stepSequence(*sequence, std::string());
    sequence->state = BuildingSequenceInfo::Running;
    nc().post(PlayBuildingAnimNote{this, name, ""});
}

// --- Idle sequences ---------------------------------------------------------------------------

const std::vector<std::string>& Building::idleSequencesInEffect() const
{
    static const std::vector<std::string> none;
    if (m_facade && !m_facade->idleSequences.empty()) return m_facade->idleSequences;
    return m_buildingInfo ? m_buildingInfo->m_idleSequences : none;
}

const std::vector<std::string>& Building::nonPersistentSequencesInEffect() const
{
    static const std::vector<std::string> none;
    if (m_facade && !m_facade->idleNonPersistentSequences.empty()) return m_facade->idleNonPersistentSequences;
    return m_buildingInfo ? m_buildingInfo->m_idleNonPersistentSequences : none;
}

const std::string& Building::tapSequenceInEffect() const
{
    static const std::string none;
    if (m_facade && !m_facade->tapSequence.empty()) return m_facade->tapSequence;
    return m_buildingInfo ? m_buildingInfo->m_tapSequence : none;
}

void Building::playIdleSequences()
{
    if (!m_buildingInfo) return;
    // Copies: playing may change the facade's or the record's lists through notes.
    const std::vector<std::string> idle = idleSequencesInEffect();
    const std::vector<std::string> predicates = m_buildingInfo->m_idleSequencesPredicates;
    for (std::size_t i = 0; i < idle.size(); ++i) {
        // Sequences past the end of the predicates have none to pass.
        if (i < predicates.size() && !predicates[i].empty() && !ZOUtils::evaluateLuaPredicate(predicates[i], false)) continue;
        if (!idle[i].empty()) playSequence(idle[i], false);
    }
    if (!m_slotOccupants.empty()) return;
    const std::vector<std::string> nonPersistent = nonPersistentSequencesInEffect();
    for (const std::string& name : nonPersistent) playSequence(name, false);
}

void Building::releaseIdleSequences()
{
    const std::vector<std::string> idle = idleSequencesInEffect();
    const std::vector<std::string> nonPersistent = nonPersistentSequencesInEffect();
    for (const std::string& name : idle) releaseSequenceIfRunning(name, true);
    for (const std::string& name : nonPersistent) releaseSequenceIfRunning(name, true);
}

// --- What the sprite shows --------------------------------------------------------------------

void Building::replayAnimations()
{
    // Copies: a sprite's handler may start or stop animations of this building.
    std::vector<std::pair<std::string, std::string>> plays;
    for (const auto* occupants : {&m_slotOccupants, &m_doorOccupants})
        for (const auto& [character, slot] : *occupants) {
            if (slot.m_animation.empty()) continue;
            plays.emplace_back(character->getId(), slotJoint(slot));
        }
    for (const std::string& name : m_playingAnimations) plays.emplace_back(name, "");
    for (const auto& [name, sequence] : m_runningSequences)
        if (sequence->state != BuildingSequenceInfo::Started) plays.emplace_back(name, "");
    for (const auto& [name, joint] : plays) nc().post(PlayBuildingAnimNote{this, name, joint});
}

std::string Building::slotJoint(const SlotOccupancy& slot) const
{
    if (slot.m_slotIndex < 0 || !m_buildingInfo ||
        static_cast<std::size_t>(slot.m_slotIndex) >= m_buildingInfo->m_actionSlots.size())
        return std::string();
    return m_buildingInfo->m_actionSlots[static_cast<std::size_t>(slot.m_slotIndex)].m_joint;
}

void Building::refreshForHiddenAction(Character* character)
{
    if (!character) return;
    const CharacterAction* action = character->currentAction();
    if (action && action->info().type() == CharacterActionInfo::HideOut) notifyTooltipChanged();
}

std::string Building::getProperty(const std::string& key) const
{
    for (const auto* occupants : {&m_slotOccupants, &m_doorOccupants})
        for (const auto& [character, slot] : *occupants)
            if (character->getId() == key) return slot.m_animation;
    if (const auto it = m_runningSequences.find(key); it != m_runningSequences.end() && it->second->runner)
        return it->second->runner->currentAnimation();
    return key;
}

int Building::getMaxCount(const std::string& key) const
{
    const auto it = m_runningSequences.find(key);
    return it == m_runningSequences.end() ? INT_MAX : it->second->repeatCount;
}

const std::string& Building::getAnimationState(Animator* animator)
{
    if (!animator) return TiledEntity::getAnimationState(animator);
    const std::string& name = animator->getName();
    m_animationState = getProperty(name);
    // A name nothing here plays: the entity's prop of that name, else the name itself when an
    // animation record of that name exists (nothing is shown for one without a record).
    if (m_animationState != name) return m_animationState;
    if (!TiledEntity::getAnimationState(animator).empty()) return TiledEntity::getAnimationState(animator);
    if (!Animation3DFactory::instance().hasConfig(name)) m_animationState.clear();
    return m_animationState;
}

int Building::getAnimationLoopCount(Animator* animator)
{
    return animator ? getMaxCount(animator->getName()) : TiledEntity::getAnimationLoopCount(animator);
}

void Building::onAnimationFinished(Animator* animator)
{
    if (animator) handleAction(animator->getState().empty() ? animator->getName() : animator->getState());
}

void Building::handleAction(const std::string& name)
{
    const std::string& upAnim = GameLogicParameters::instance().elevatorUpAnim;
    const std::string& downAnim = GameLogicParameters::instance().elevatorDownAnim;
    const BuildingInfo* info = m_buildingInfo;
    if (info && !name.empty() && name == info->m_entryDoorOpenAnim) {
        m_entryDoorState = 1;
        nc().post(PauseBuildingAnimNote{this, name});
    } else if (info && !name.empty() && name == info->m_entryDoorCloseAnim) {
        m_entryDoorState = 3;
        stopBuildingAnimation(name, 0);
        nc().post(UpdateDoorGlowVisibilityNote{this, false});
    } else if (info && !name.empty() && name == info->m_exitDoorOpenAnim) {
        m_exitDoorState = 1;
        nc().post(PauseBuildingAnimNote{this, name});
    } else if (info && !name.empty() && name == info->m_exitDoorCloseAnim) {
        m_exitDoorState = 3;
        stopBuildingAnimation(name, 0);
    } else if (!name.empty() && name == upAnim) {
        m_elevatorState = 1;
        stopBuildingAnimation(name, 0);
        if (m_elevatorRider && m_elevatorArrived) m_elevatorArrived(m_elevatorRider);
        callToElevator(m_elevatorTopQueue);
        if (!m_elevatorRider && !m_elevatorBottomQueue.empty()) lowerElevator();
    } else if (!name.empty() && name == downAnim) {
        m_elevatorState = 3;
        stopBuildingAnimation(name, 1);
        if (m_elevatorRider) {
            if (m_elevatorArrived) m_elevatorArrived(m_elevatorRider);
            if (m_elevatorRider) {
                raiseElevator();
                return;
            }
        }
        callToElevator(m_elevatorBottomQueue);
        raiseElevator();
    } else if (!name.empty() && name == tapSequenceInEffect()) {
        releaseSequence(name, true);
        playIdleSequences();
    } else if (m_playingAnimations.count(name)) {
        stopBuildingAnimation(name, 0);
    } else if (const auto it = m_runningSequences.find(name); it != m_runningSequences.end()) {
        if (it->second->state == BuildingSequenceInfo::Finishing) stopSequenceNow(name, false);
        else stepSequence(*it->second, std::string());
    } else {
        for (const auto& [sequenceName, sequence] : m_runningSequences) {
            if (!sequence->runner || sequence->runner->currentAnimation() != name) continue;
            if (sequence->state == BuildingSequenceInfo::Finishing) {
                const std::string stopped = sequenceName;
                stopSequenceNow(stopped, false);
            } else {
                sequence->runner->step();
            }
            return;
        }
    }
}

// --- Doors --------------------------------------------------------------------------------------

void Building::openDoor(Actor* actor, bool entry)
{
    if (!m_buildingInfo) return;
    const std::string& openAnim = entry ? m_buildingInfo->m_entryDoorOpenAnim : m_buildingInfo->m_exitDoorOpenAnim;
    const std::string& closeAnim = entry ? m_buildingInfo->m_entryDoorCloseAnim : m_buildingInfo->m_exitDoorCloseAnim;
    if (openAnim.empty()) return;
    (entry ? m_entryDoorUsers : m_exitDoorUsers).insert(actor);
    int32_t& state = entry ? m_entryDoorState : m_exitDoorState;
    if (state == 0 || state == 1) return;
    stopBuildingAnimation(closeAnim, 0);
    playBuildingAnimation(openAnim);
    state = 0;
    if (entry && !m_doorOccupants.empty()) nc().post(UpdateDoorGlowVisibilityNote{this, true});
}

void Building::closeDoor(Actor* actor, bool entry)
{
    if (!m_buildingInfo) return;
    const std::string& openAnim = entry ? m_buildingInfo->m_entryDoorOpenAnim : m_buildingInfo->m_exitDoorOpenAnim;
    const std::string& closeAnim = entry ? m_buildingInfo->m_entryDoorCloseAnim : m_buildingInfo->m_exitDoorCloseAnim;
    if (closeAnim.empty()) return;
    std::set<Actor*>& users = entry ? m_entryDoorUsers : m_exitDoorUsers;
    users.erase(actor);
    int32_t& state = entry ? m_entryDoorState : m_exitDoorState;
    if ((entry && !m_doorOccupants.empty()) || !users.empty() || state == 2 || state == 3) return;
    stopBuildingAnimation(openAnim, 0);
    playBuildingAnimation(closeAnim);
    state = 2;
}

void Building::openEntryDoor(Actor* actor) { openDoor(actor, true); }
void Building::closeEntryDoor(Actor* actor) { closeDoor(actor, true); }
void Building::openExitDoor(Actor* actor) { openDoor(actor, false); }
void Building::closeExitDoor(Actor* actor) { closeDoor(actor, false); }

// --- Elevator -----------------------------------------------------------------------------------

void Building::setElevatorRider(Character* character)
{
    if (!m_elevatorRider) m_elevatorRider = character;
}

namespace {

void queueOnce(std::vector<Character*>& queue, Character* character)
{
    if (std::find(queue.begin(), queue.end(), character) == queue.end()) queue.push_back(character);
}

void leaveQueue(std::vector<Character*>& queue, Character* character)
{
    queue.erase(std::remove(queue.begin(), queue.end(), character), queue.end());
}

}  // namespace

void Building::queueAtElevatorTop(Character* character) { queueOnce(m_elevatorTopQueue, character); }
void Building::leaveElevatorTop(Character* character) { leaveQueue(m_elevatorTopQueue, character); }
void Building::queueAtElevatorBottom(Character* character) { queueOnce(m_elevatorBottomQueue, character); }
void Building::leaveElevatorBottom(Character* character) { leaveQueue(m_elevatorBottomQueue, character); }

void Building::setElevatorHandlers(std::function<void(Character*)> board, std::function<void(Character*)> arrived)
{
    m_elevatorBoard = std::move(board);
    m_elevatorArrived = std::move(arrived);
}

void Building::callToElevator(std::vector<Character*>& queue)
{
    if (!queue.empty() && m_elevatorBoard) m_elevatorBoard(queue.front());
}

void Building::lowerElevator()
{
    if (m_elevatorState == 0) {
        VRN_CLOG("Trying to lower elevator on building '%s' which has no elevator", getId().c_str());
        return;
    }
    m_elevatorState = 2;
    playBuildingAnimation(GameLogicParameters::instance().elevatorDownAnim);
}

void Building::raiseElevator()
{
    if (m_elevatorState == 0) {
        VRN_CLOG("Trying to raise elevator on building '%s' which has no elevator", getId().c_str());
        return;
    }
    m_elevatorState = 4;
    playBuildingAnimation(GameLogicParameters::instance().elevatorUpAnim);
}

void Building::serviceElevator()
{
    if (m_elevatorRider || m_elevatorState != 1) return;
    if (!m_elevatorTopQueue.empty()) callToElevator(m_elevatorTopQueue);
    else if (!m_elevatorBottomQueue.empty()) lowerElevator();
}

// --- Facades --------------------------------------------------------------------------------------

std::vector<std::shared_ptr<Facade>> Building::availableFacades() const
{
    std::vector<std::shared_ptr<Facade>> facades;
    if (!m_buildingInfo) return facades;
    for (const auto& facade : m_buildingInfo->m_facades)
        if (facade && facade->isAvailable()) facades.push_back(facade);
    return facades;
}

void Building::setFacade(const std::shared_ptr<Facade>& facade)
{
    releaseIdleSequences();
    m_facade = facade;
    notifyImageChanged();
    playIdleSequences();
}

void Building::switchToNextFacade()
{
    std::vector<std::shared_ptr<Facade>> facades = availableFacades();
    facades.push_back(nullptr);
    const auto worn = std::find(facades.begin(), facades.end(), m_facade);
    const std::size_t position = static_cast<std::size_t>(worn - facades.begin());
    const std::size_t nextPos = (position + 1) % facades.size();
    setFacade(VRN_CHECKED_AT(facades, nextPos));
}

}  // namespace Vrn
