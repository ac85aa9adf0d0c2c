#include "SequenceCoordinator.h"

#include <set>

#include "ActionDownloadRequest.h"
#include "Building.h"
#include "BuildingMovementInfo.h"
#include "Campus.h"
#include "Character.h"
#include "CharacterAction.h"
#include "CharacterActionInfo.h"
#include "CharacterActionManager.h"
#include "CharacterSequenceRunner.h"
#include "CharacterSkinInfo.h"
#include "CharAnimSequenceAStar.h"
#include "ProceduralSequence.h"
#include "ZOUtils.h"
#include "core/FileCacheAccess.h"
#include "core/FileCacheManager.h"
#include "deco/Animation3DConfig.h"
#include "deco/Animation3DFactory.h"
#include "3d/Animation3D.h"
#include "Debris.h"
#include "Torvik.pb.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "deco/Placeable.h"
#include "save/SaveChain.h"
#include "view/CharActionAnimSequence.h"
#include "view/CharAnimSequenceFactory.h"

namespace Vrn {

namespace {

const std::shared_ptr<CharActionAnimSequence> sequenceFor(const CharacterActionInfo& info, bool isLead)
{
    const std::string& id = isLead ? info.leadAnimSequenceId() : info.supportAnimSequenceId();
    // An id the sequence table lacks plays nothing, like an empty one.
    if (id.empty() || !CharAnimSequenceFactory::instance().hasConfig(id)) return nullptr;
    return CharAnimSequenceFactory::instance().get(id);
}

}  // namespace

// --- Records -------------------------------------------------------------------------------

SequenceCoordinator::ActiveAction::ActiveAction(Character* character_, Placeable* building_,
                                                std::shared_ptr<CharacterAction> action_, bool isLead_, bool isLoaded_,
                                                std::vector<Character*> group_, bool oneShotOverride)
    : character(character_), building(building_), action(std::move(action_)), isLead(isLead_), isLoaded(isLoaded_),
      group(std::move(group_))
{
    if (std::shared_ptr<CharActionAnimSequence> sequence = sequenceFor(info(), isLead)) {
        runner = std::make_shared<CharacterSequenceRunner>(std::move(sequence), character,
                                                           dynamic_cast<Building*>(building), isLoaded, 0, group,
                                                           &info());
        runner->setOneShotOverride(oneShotOverride);
        runner->startDownload();
    }
}

const CharacterActionInfo& SequenceCoordinator::ActiveAction::info() const
{
    return action->info();
}

CharacterActionType SequenceCoordinator::ActiveAction::actionType() const
{
    return action->actionType();
}

SequenceCoordinator::SequenceCoordinator(Campus* campus) : m_campus(campus) {}

SequenceCoordinator::~SequenceCoordinator() = default;

const SequenceCoordinator::ActiveAction* SequenceCoordinator::activeRecord(const Character& character) const
{
    const auto it = m_activeActions.find(const_cast<Character*>(&character));
    return it == m_activeActions.end() ? nullptr : it->second.get();
}

CharacterAction* SequenceCoordinator::currentAction(const Character& character) const
{
    const ActiveAction* record = activeRecord(character);
    return record ? record->action.get() : nullptr;
}

void SequenceCoordinator::saveAction(const Character& character, KestrinMessages::Entity& entity) const
{
    const ActiveAction* rec = activeRecord(character);
    // Debris clearing is not restored: it is not saved either.
    if (!rec || rec->actionType() == CharacterActionType::Debris) return;
    auto& saved = *SaveChain::actorKind(entity, KestrinMessages::character).mutable_action();
    rec->action->saveState(saved, character);
    saved.set_is_lead(rec->isLead);
}

SequenceCoordinator::ActionState SequenceCoordinator::getActionState(const Character& character) const
{
    Character* key = const_cast<Character*>(&character);
    if (const auto it = m_activeActions.find(key); it != m_activeActions.end()) return it->second->state;
    if (const auto it = m_endingActions.find(key); it != m_endingActions.end()) return it->second->state;
    return None;
}

// --- Starting ------------------------------------------------------------------------------

void SequenceCoordinator::createActiveActions(const std::vector<Character*>& characters,
                                              const std::shared_ptr<CharacterAction>& action, Placeable* building,
                                              bool loaded)
{
    // The lead, at index 0, is handled last.
    for (std::size_t i = characters.size(); i >= 1; --i) {
        Character* c = characters[i - 1];
        std::vector<Character*> group;
        for (Character* other : characters)
            if (other != c) group.push_back(other);
        m_activeActions[c] = std::make_unique<ActiveAction>(c, building, action, i == 1, loaded, std::move(group), false);
        if (i == 1) {
            action->setCharacter(c);
            // A new action is shortened by the hero's skin boost; a restored one was already.
            if (!loaded) action->spendBoost(c->actionBoostSeconds(action->info()));
        } else {
            action->addSupport(c);
        }
        c->popToIdleSequence();
    }
}

void SequenceCoordinator::startGroupAction(const std::vector<Character*>& characters, Placeable* building,
                                           std::shared_ptr<CharacterActionInfo> info)
{
    if (!info) VRN_FAIL("Starting an action without configuration");
    if (characters.empty()) return;
    auto* house = dynamic_cast<Building*>(building);
    if (house) claimBuildingSlots(characters, *house, *info, info->actionType());
    auto action = std::make_shared<CharacterAction>(info, building);
    registerActionGroup(characters, building, action, false);
    if (house) house->acquireSequences(info->activeBuildingSequences());
    for (Character* c : characters) {
        // A placeable that is no building is walked up to, as debris is.
        if (house)
            moveToBuildingForAction(*c, *house, *info);
        else
            m_activeActions[c]->movementIssued = false;
        insertWaitForAssetsSequence(*c);
    }
}

void SequenceCoordinator::registerActionGroup(const std::vector<Character*>& characters, Placeable* building,
                                              const std::shared_ptr<CharacterAction>& action, bool loaded)
{
    createActiveActions(characters, action, building, loaded);
    auto* house = dynamic_cast<Building*>(building);
    if (house && action->actionType() == CharacterActionType::Hidden && !house->hasEnterLocator())
        VRN_CLOG("Action '%s' is hidden but '%s' has no enter locator", action->info().actionId().c_str(),
                 house->getId().c_str());
}

void SequenceCoordinator::startPlaySpaceGroupAction(const std::vector<Character*>& characters,
                                                    std::shared_ptr<CharacterActionInfo> info)
{
    beginPlaySpaceGroupAction(characters, std::move(info), false, nullptr);
}

void SequenceCoordinator::beginPlaySpaceGroupAction(const std::vector<Character*>& characters,
                                                    std::shared_ptr<CharacterActionInfo> info, bool loaded,
                                                    std::shared_ptr<CharacterAction> action)
{
    if (characters.empty()) return;
    if (!action) action = std::make_shared<CharacterAction>(std::move(info), nullptr);
    createActiveActions(characters, action, nullptr, loaded);
    moveCharactersToPlaySpaceActionStart(characters);
    for (Character* c : characters) insertWaitForAssetsSequence(*c);
}

void SequenceCoordinator::startDebrisAction(Character& character, Placeable* debris, const std::string& actionId)
{
    if (actionId.empty()) return;
    std::shared_ptr<CharacterActionInfo> info = CharacterActionManager::instance().getShared(actionId);
    // Debris clearing is this action's kind only: the shared record keeps its "actionType".
    auto action = std::make_shared<CharacterAction>(info, nullptr);
    action->overrideActionType(CharacterActionType::Debris);
    action->setCharacter(&character);
    character.popToIdleSequence();
    if (!m_activeActions.count(&character)) {
        auto record = std::make_unique<ActiveAction>(&character, debris, action, true, false, std::vector<Character*>{}, true);
        record->movementIssued = true;
        m_activeActions[&character] = std::move(record);
    }
    moveToPlaceableForAction(character, debris);
    insertWaitForAssetsSequence(character);
}

void SequenceCoordinator::loadInProgressAction(Character& character, const KestrinMessages::CharacterAction& saved)
{
    std::shared_ptr<CharacterActionInfo> info = CharacterActionManager::instance().getShared(saved.action_id());
    Campus* campus = m_campus ? m_campus : character.getCampus();
    std::vector<Character*> characters{&character};
    for (const std::string& id : saved.support_character_ids()) {
        std::shared_ptr<Character> support = campus ? campus->findCharacterById(id) : nullptr;
        if (!support) return;  // a support that is gone drops the whole action
        characters.push_back(support.get());
    }
    CharacterActionType type = info->actionType();
    if (type == CharacterActionType::Debris) return;
    Building* building = nullptr;
    if (type == CharacterActionType::Building || type == CharacterActionType::Hidden) {
        building = findBuildingForAction(*info, characters, type);
        // No room left: the action comes back hidden in its building (this action only; the
        // record keeps its "actionType").
        if (!building && type != CharacterActionType::Hidden) {
            type = CharacterActionType::Hidden;
            building = findBuildingForAction(*info, characters, type);
        }
        if (!building) VRN_FAIL("Trying to load in-progress action '%s' when no valid building exists.",
                                saved.action_id().c_str());
        claimBuildingSlots(characters, *building, *info, type);
    }
    auto action = std::make_shared<CharacterAction>(info, building);
    if (type != info->actionType()) action->overrideActionType(type);
    action->loadState(saved);
    if (type == CharacterActionType::Playspace) {
        beginPlaySpaceGroupAction(characters, info, true, action);
        return;
    }
    registerActionGroup(characters, building, action, true);
    // Back at their places inside, with the paths they walk out along.
    const bool doorsNeeded = info->useDoors() || (info->useElevator() && !building->hasElevator());
    for (Character* c : characters) {
        const sg::Vec3 place = building->actionPosition(c);
        const sg::Vec2 facing = building->actionDirection(c);
        c->setPosition(sg::Vec2(place.x, place.z));
        c->setElevation(place.y);
        c->setDirection(facing.x, facing.y);
        c->setFacing(facing);
        insertWaitForAssetsSequence(*c);
        auto movement = std::make_shared<BuildingMovementInfo>(building);
        m_buildingMovements[c] = movement;
        building->addIncomingActor(c);
        restoreBuildingMovement(*movement, *c, *info);
        m_activeActions[c]->movementIssued = true;
    }
    building->acquireSequences(info->activeBuildingSequences());
    if (type == CharacterActionType::Hidden && doorsNeeded) building->openEntryDoor(characters.front());
}

void SequenceCoordinator::insertWaitForAssetsSequence(Character& character)
{
    const auto it = m_activeActions.find(&character);
    if (it == m_activeActions.end()) return;
    const CharacterSkinInfo* skin = character.getSkin();
    const RunnerPtr wait = ProceduralSequence::makeWaitSequence(&character, skin ? skin->idleAnimId() : std::string());
    downloadActionAssets(*it->second, [this, &character, wait] {
        wait->releaseWaits();
        prepareActionTiming(character);
    });
    character.pushSequence(wait);
}

void SequenceCoordinator::downloadActionAssets(ActiveAction& record, std::function<void()> onReady)
{
    const CharacterActionInfo& info = record.info();
    auto* building = dynamic_cast<Building*>(record.building);
    std::shared_ptr<ActionDownloadRequest> request;
    CharAnimSequenceFactory& sequences = CharAnimSequenceFactory::instance();
    if (record.actionType() == CharacterActionType::Hidden) {
        if (!info.hiddenBuildingSequenceId().empty() && building)
            if (const std::shared_ptr<CharActionAnimSequence> sequence = sequences.get(info.hiddenBuildingSequenceId()))
                request = ZOUtils::createBuildingSequenceDownloadRequest(*building, *sequence);
    } else if (!info.leadAnimSequenceId().empty()) {
        if (const std::shared_ptr<CharActionAnimSequence> sequence = sequenceFor(info, record.isLead))
            request = ZOUtils::createCharacterActionDownloadRequest(*record.character, building, info, *sequence);
    }
    if (!request) {
        onReady();
        return;
    }
    request->setOnComplete(std::move(onReady));
    record.assets = request;
    m_downloadRequests.push_back(request);
    request->start();
}

void SequenceCoordinator::prepareActionTiming(Character& character)
{
    const ActiveAction* record = activeRecord(character);
    if (!record) return;
    const std::shared_ptr<CharActionAnimSequence> sequence = sequenceFor(record->info(), record->isLead);
    if (!sequence) return;
    prepareSequence(sequence, character, dynamic_cast<const Building*>(record->building));
}

void SequenceCoordinator::prepareSequence(const std::shared_ptr<CharActionAnimSequence>& sequence, const ZOActor& actor,
                                          const Building* building)
{
    for (const auto& [nodeId, node] : sequence->nodes()) {
        if (node->animationName().empty()) continue;
        const std::string mapped = ZOUtils::mapCharacterAnimation(node->animationName(), actor, building);
        const Animation3DConfig* config = Animation3DFactory::instance().getConfig(mapped);
        if (!config) return;
        const std::string fileName(config->fileName());
        const std::string path = fileCache().getFullPath(fileName);
        if (path.empty()) return;
        const sg::Animation3D* clip = sg::Animation3D::make(path, std::string(config->animName()));
        if (!clip) {
            VRN_CLOG("Failed Animation3D %s", fileName.c_str());
            // Fetched again next time.
            fileCache().removeFile(fileName);
            return;
        }
        node->setAnimationDuration(clip->getDuration());
    }
    if (!sequence->timeoutNodeId().empty()) CharAnimSequenceAStar(sequence).search(sequence->timeoutNodeId());
}

void SequenceCoordinator::pruneDownloadRequests()
{
    std::erase_if(m_downloadRequests, [](const std::shared_ptr<ActionDownloadRequest>& r) { return !r || r->isDone(); });
}

// --- Stepping ------------------------------------------------------------------------------

void SequenceCoordinator::updateCharacter(Character& character)
{
    pruneDownloadRequests();
    const auto it = m_activeActions.find(&character);
    if (it == m_activeActions.end()) return;
    ActiveAction& rec = *it->second;
    const CharacterActionType type = rec.actionType();

    if (!rec.movementIssued) {
        // Inside or on the way in: the next step of the building movement.
        if (const std::shared_ptr<BuildingMovementInfo> movement = movementOf(character)) {
            if (movement->leaving)
                stepLeavingBuilding(character, *movement);
            else if (movement->mode != BuildingMovementInfo::WaitElevator &&
                     movement->mode != BuildingMovementInfo::RideElevator)
                stepEnteringBuilding(rec, *movement);
            return;
        }
        auto* house = dynamic_cast<Building*>(rec.building);
        if ((type == CharacterActionType::Building || type == CharacterActionType::Hidden) && house) {
            moveToBuildingForAction(character, *house, rec.info());
        } else if (type == CharacterActionType::Building || type == CharacterActionType::Hidden) {
            moveToPlaceableForAction(character, rec.building);
            rec.movementIssued = true;
        } else if (type == CharacterActionType::Debris) {
            moveToPlaceableForAction(character, rec.building);
            rec.movementIssued = true;
        } else {
            moveToPlaySpaceActionStart(character, rec, std::nullopt, nullptr);
        }
        return;
    }

    // Idle at its place until the action's files are present.
    if (rec.assets && !rec.assets->isDone()) return;

    if (rec.state == Travelling) {
        rec.state = Arrived;
        if (rec.building) {
            sg::Vec2 facing(0.0f, 1.0f);
            if (auto* house = dynamic_cast<Building*>(rec.building); house && type != CharacterActionType::Debris)
                facing = house->actionDirection(&character);
            character.setDirection(facing.x, facing.y);
            character.setFacing(facing);
        }
        // Through the exit door: it closes behind the character.
        if (type != CharacterActionType::Hidden && rec.info().useDoors())
            if (auto* house = dynamic_cast<Building*>(rec.building)) house->closeExitDoor(&character);
    }
    if (!isGroupReady(rec)) return;

    const ActionState state = getActionState(character);
    if (type == CharacterActionType::Hidden) {
        if (state != Playing) {
            if (rec.isLead && rec.building && !rec.info().hiddenBuildingSequenceId().empty())
                if (auto* building = dynamic_cast<Building*>(rec.building))
                    building->playSequence(rec.info().hiddenBuildingSequenceId(), rec.isLoaded);
            character.setVisible(false);
            character.hide();
            rec.state = Playing;
        }
        return;
    }
    if (state == GroupReady) {
        if (rec.runner) character.pushSequence(rec.runner);
        rec.state = Playing;
    } else if (rec.runner && rec.runner->isOneShot() && rec.runner->isFinished()) {
        endAction(character);
    }
}

bool SequenceCoordinator::isGroupReady(ActiveAction& rec) const
{
    if (rec.state != Arrived) return true;
    for (Character* member : rec.group) {
        const auto it = m_activeActions.find(member);
        if (it != m_activeActions.end() && it->second->state == Travelling) return false;
    }
    rec.state = GroupReady;
    return true;
}

// --- Ending --------------------------------------------------------------------------------

void SequenceCoordinator::endAction(Character& character)
{
    const auto it = m_activeActions.find(&character);
    if (it == m_activeActions.end()) return;
    const ActiveAction& running = *it->second;
    const CharacterActionInfo& info = running.info();
    const CharacterActionType type = running.actionType();
    const std::shared_ptr<CharActionAnimSequence> seq = sequenceFor(info, running.isLead);
    auto* building = type == CharacterActionType::Debris ? nullptr : dynamic_cast<Building*>(running.building);
    const bool playing = running.runner && running.runner->currentNode() && running.state == Playing;
    const bool skipEnding = seq && seq->skipEndingAction();
    // Without an ending the character stays where the action left it: its place in the
    // building (asked while it still runs the action), else the action's starting placeable.
    sg::Vec3 endPoint(0.0f, 0.0f, 0.0f);
    if (playing && skipEnding) {
        if (building && building->isOccupant(character)) {
            endPoint = building->actionPosition(&character);
        } else {
            const std::string& start = info.startingPlaceable();
            const sg::Vec2 at = building || start.empty() ? character.getPosition() : placeablePosition(character, start);
            endPoint = sg::Vec3(at.x, 0.0f, at.y);
        }
    }
    std::unique_ptr<ActiveAction> rec = std::move(it->second);
    m_activeActions.erase(it);
    // The smasher's work at its debris is done.
    if (type == CharacterActionType::Debris)
        if (auto* debris = dynamic_cast<Debris*>(rec->building)) debris->onClearingCharacterDone();
    // The building's animator named after the character.
    auto stopCharacterAnimation = [&character](Building* at) {
        if (at) at->stopBuildingAnimation(character.getId(), 1);
    };

    if (type == CharacterActionType::Hidden) {
        character.setVisible(true);
        character.unhide();
    }
    // The building lets the character go, and the sequences its action kept running.
    if (building) {
        if (building->isOccupant(character)) building->removeCharacter(character);
        if (!info.hiddenBuildingSequenceId().empty() && rec->state == Playing)
            building->releaseSequence(info.hiddenBuildingSequenceId(), false);
        building->releaseSequences(info.activeBuildingSequences());
    }
    // Inside: the way out retraces the way in; a delayed celebration follows the exit; the
    // elevator may take over the way out.
    if (const std::shared_ptr<BuildingMovementInfo> movement = movementOf(character)) {
        if (Building* at = movement->building) {
            if (movement->paths.empty() && info.useDoors()) at->closeEntryDoor(&character);
            if (movement->mode == BuildingMovementInfo::Teleporting) at->closeExitDoor(&character);
        }
        reverseBuildingPaths(*movement);
        if (info.delayCompletionAnimation() && info.type() != CharacterActionInfo::HideOut)
            movement->completeOnExit = true;
        if (releaseElevatorOnEnd(character, *movement)) {
            stopCharacterAnimation(building);
            return;
        }
    }

    if (playing) {
        rec->state = Ending;
        if (skipEnding) {
            character.setPosition(sg::Vec2(endPoint.x, endPoint.z));
            character.setElevation(endPoint.y);
        } else if (seq && seq->endEdge()) {
            // The ending plays; the record lives on until the runner leaves the stack.
            const bool completeAfter = !info.delayCompletionAnimation();
            const RunnerPtr runner = rec->runner;
            m_endingActions[&character] = std::move(rec);
            runner->stop();
            runner->setLeaveHook([this, &character, completeAfter] { finishEnding(character, completeAfter); });
            // The ending starts at once, unless the intro may not be cut and still plays.
            const bool inIntro = seq->startEdge() && runner->currentNode() &&
                                 runner->currentNode()->nodeId() == seq->startEdge()->m_destinationId;
            if (seq->canInteruptIntro() || !inIntro) {
                resetActorPlacement(character);
                runner->skipToEnd();
            }
            return;
        }
        if (seq) stopCharacterAnimation(building);
        resetActorPlacement(character);
        if (type == CharacterActionType::Playspace) character.setElevation(0.0f);
        character.popToIdleSequence();
        rec->runner->removeAllProps();
    } else {
        resetActorPlacement(character);
        character.popToIdleSequence();
        stopCharacterAnimation(dynamic_cast<Building*>(rec->building));
    }
    if (type != CharacterActionType::Debris && !info.delayCompletionAnimation())
        insertActionCompleteSequence(character);
}

void SequenceCoordinator::finishEnding(Character& character, bool completeAfter)
{
    const auto it = m_endingActions.find(&character);
    if (it == m_endingActions.end()) return;
    std::unique_ptr<ActiveAction> rec = std::move(it->second);
    m_endingActions.erase(it);
    if (rec->runner) {
        rec->runner->removeAllProps();
        rec->runner->setLeaveHook(nullptr);
    }
    character.setShadowVisible(true);
    if (rec->actionType() == CharacterActionType::Playspace) character.setElevation(0.0f);
    if (completeAfter) insertActionCompleteSequence(character);
}

void SequenceCoordinator::insertActionCompleteSequence(Character& character)
{
    const CharacterSkinInfo* skin = character.getSkin();
    if (!skin) return;
    RunnerPtr runner;
    if (!skin->actionCompleteSequenceId().empty()) {
        runner = character.makeSequenceRunner(skin->actionCompleteSequenceId(), 5);
        runner->setOneShotOverride(true);
        runner->startDownload();
    } else if (!skin->actionCompleteAnimId().empty()) {
        runner = character.makeSimpleAnimationSequence(skin->actionCompleteAnimId(), true, 5);
    } else {
        return;
    }
    const RunnerPtr top = character.currentSequence();
    if (!top || top->behaviorType() == 1) {
        character.pushSequence(runner);
        return;
    }
    // Queued once the running sequence leaves the stack.
    top->setLeaveHook([&character, runner] { character.pushSequence(runner); });
}

// --- Placeables ----------------------------------------------------------------------------

void SequenceCoordinator::onPlaceableMoved(Placeable* placeable, const sg::Vec2& oldPosition, float oldAngle)
{
    const float depth = placeable->getRotatedFootprint().height;
    const bool turned = placeable->getAngle() != oldAngle;
    for (auto& [character, rec] : m_activeActions) {
        if (rec->building != placeable) continue;
        sg::Vec2 offset = character->getPosition() - oldPosition;
        sg::Vec2 d = character->getDirection();
        if (turned) {
            offset = sg::Vec2(offset.y, depth - offset.x);
            d = sg::Vec2(d.y, -d.x);
        }
        if (const RunnerPtr top = character->currentSequence()) top->resetToStart();
        character->setDirection(d.x, d.y);
        character->setFacing(d);
        character->setPosition(placeable->getPosition() + offset);
    }
}

void SequenceCoordinator::onPlaceableRemoved(Placeable* placeable)
{
    std::vector<Character*> acting;
    for (const auto& [character, rec] : m_activeActions)
        if (rec->building == placeable) acting.push_back(character);
    for (Character* character : acting) endAction(*character);
    for (const auto& [character, rec] : m_endingActions)
        if (rec->building == placeable) character->popToIdleSequence();
    std::vector<const ZOActor*> inside;
    for (const auto& [actor, movement] : m_buildingMovements)
        if (movement->building == placeable) inside.push_back(actor);
    for (const ZOActor* actor : inside) {
        auto* moved = const_cast<ZOActor*>(actor);
        const std::shared_ptr<BuildingMovementInfo> movement = movementOf(*actor);
        if (!movement->paths.empty() && !movement->paths.back().empty() && movement->building) {
            const sg::Vec3 at = movement->building->locatorPosition(movement->paths.back().back());
            moved->setPosition(sg::Vec2(at.x, at.z));
            moved->setElevation(at.y);
        } else {
            moved->setElevation(0.0f);
        }
        moved->popToIdleSequence();
        m_buildingMovements.erase(actor);
    }
}

}  // namespace Vrn
