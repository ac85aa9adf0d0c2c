#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BossCharacter.h"
#include "BribeNotes.h"
#include "Building.h"
#include "Campus.h"
#include "Character.h"
#include "CharacterActionInfo.h"
#include "CharacterActionManager.h"
#include "CharacterInfoFactory.h"
#include "CharacterSequenceRunner.h"
#include "CharacterSkinFactory.h"
#include "CharacterSkinInfo.h"
#include "DialogNotes.h"
#include "PlaceableClassNames.h"
#include "Price.h"
#include "PriceFactory.h"
#include "UpdateProgressHelper.h"
#include "VisitingCharacter.h"
#include "ZOActions.h"
#include "ZOActor.h"
#include "ZOActorInfo.h"
#include "ZOPlayer.h"
#include "ZOSoundManager.h"
#include "ZOTracking.h"
#include "2d/Node.h"
#include "common/CLog.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "view/CharAnimSequenceFactory.h"
#include "view/ViewControllerManager.h"

namespace Vrn::ZOActions {

namespace {

constexpr const char* kModule = "ZOActions";

template <class Note>
void post(const Note& note)
{
    Notif::NC<Notif::Generic>::instance().post(note);
}

// The local player's current campus; fatal without a local player.
Campus& campus()
{
    return ZOPlayer::local()->currentCampus();
}

// The same through tryGetLocal: null without a local player.
Campus* campusIfLocal()
{
    ZOPlayer* player = ZOPlayer::tryGetLocal().get();
    return player ? &player->currentCampus() : nullptr;
}

std::shared_ptr<ZOActor> actor(const std::string& id)
{
    return campus().findEntityById(id);
}

std::shared_ptr<Character> hero(const std::string& id)
{
    return campus().findCharacterById(id);
}

// Two blank-separated numbers by stream extraction; one that cannot be read stays 0.
sg::Vec2 blankSeparatedPoint(const std::string& text)
{
    std::istringstream in(text);
    float x = 0.0f;
    float y = 0.0f;
    if (!(in >> x)) x = 0.0f;
    if (!(in >> y)) y = 0.0f;
    return sg::Vec2(x, y);
}

// The move form: packed (actor id, x, y), or without a unit separator "id:x y".
struct Move {
    std::shared_ptr<ZOActor> actor;
    sg::Vec2 point{0.0f, 0.0f};
};

// The colon form alone: "id:x y".
Move readColonMove(const std::string& argument)
{
    Move move;
    const std::vector<std::string> parts = unpackColonList(argument);
    move.actor = actor(parts[0]);
    if (parts.size() > 1) move.point = blankSeparatedPoint(parts[1]);
    return move;
}

Move readMove(const std::string& argument)
{
    Move move;
    const std::vector<std::string> pieces = unpackArguments(argument);
    if (pieces.size() >= 2) {
        move.actor = actor(checkedVectorAt(pieces, 0, "args", "0"));
        if (!move.actor) return move;
        move.point.x = parseFloatWithDefault(pieces[1], 0.0f).first;
        if (pieces.size() > 2) move.point.y = parseFloatWithDefault(pieces[2], 0.0f).first;
        return move;
    }
    return readColonMove(argument);
}

void selectCharacter(const std::string& argument)
{
    const std::shared_ptr<ZOActor> found = actor(argument);
    if (!found) {
        VRN_CLOG_NAMED(kModule, "Failed to select character. [id=%s]", argument.c_str());
        return;
    }
    found->onSelected(false);
}

void deselectCharacter(const std::string& argument)
{
    const std::shared_ptr<Character> found = hero(argument);
    if (!found) return;
    found->deselect();
    ViewControllerManager::getInstance().closeAll();
}

void reportStartFailure(const std::vector<std::string>& pieces, const char* reason)
{
    const char* first = pieces.size() > 0 ? pieces[0].c_str() : "null";
    const char* second = pieces.size() > 1 ? pieces[1].c_str() : "null";
    VRN_CLOG_NAMED(kModule, "ZOActions::%s(%s,%s) -- %s", "startCharacterAction", first, second, reason);
}

void startCharacterAction(const std::string& argument)
{
    const std::vector<std::string> pieces = unpackArguments(argument);
    if (pieces.size() != 2) return reportStartFailure(pieces, "expected two arguments (character id, action id)");
    Campus& here = campus();
    const std::shared_ptr<Character> found = here.findCharacterById(checkedVectorAt(pieces, 0, "arguments", "0"));
    if (!found) return reportStartFailure(pieces, "no character for id");
    if (found->currentAction()) {
        ActionPerformer::performAction("goToCharacter", pieces[0]);
        return;
    }
    auto& actions = CharacterActionManager::instance();
    if (!actions.hasConfig(pieces[1])) return reportStartFailure(pieces, "no action for id");
    const std::shared_ptr<CharacterActionInfo> action = actions.getShared(pieces[1]);
    if (!found->getInfo() || !action->acceptsCharacter(*found->getInfo()))
        return reportStartFailure(pieces, "character cannot perform action");
    const std::vector<Character*> group = {found.get()};
    if (!action->requiredBuilding().empty()) {
        Building* building = here.firstBuildingMatching({action->requiredBuilding(), nullptr}, false, false);
        if (!building) return reportStartFailure(pieces, "no valid building for action");
        here.sequenceCoordinator().startGroupAction(group, building, action);
        return;
    }
    here.sequenceCoordinator().startPlaySpaceGroupAction(group, action);
}

void walkCharacterTo(const std::string& argument)
{
    const Move move = readColonMove(argument);
    if (move.actor) move.actor->moveTo(move.point.x, move.point.y);
}

void runCharacterTo(const std::string& argument)
{
    const Move move = readMove(argument);
    if (!move.actor) return;
    Campus* space = move.actor->getCampus();
    if (!space) return;
    const CharacterSkinInfo* skin = move.actor->getSkin();
    const std::string animation = skin ? skin->runAnimId() : "c_GenMale_L1_PS_runForward01";
    // The arrival keeps the actor's id, not the actor: the actor's own sequence holds the callback.
    const std::string id = move.actor->getId();
    space->sequenceCoordinator().insertMoveSequence(
        *move.actor, animation, move.point, sg::Vec2(0.0f, 0.0f), false,
        [id] { updateObjectiveProgress("characterFinishedRunning", id, 1, 0); });
}

void teleportCharacter(const std::string& argument)
{
    const Move move = readMove(argument);
    if (!move.actor) return;
    move.actor->setPosition(move.point);
    move.actor->setDirection(-0.3f, 1.0f);
}

void setCharacterDirection(const std::string& argument)
{
    const Move move = readMove(argument);
    if (move.actor) move.actor->setDirection(move.point.x, move.point.y);
}

// Adds the configured character unless the campus has an actor of it; an id without a record
// adds nothing.
void addConfiguredCharacter(Campus& here, const std::string& id)
{
    if (id.empty() || here.findEntityByConfigId(id) || !CharacterInfoFactory::instance().hasConfig(id)) return;
    here.addCharacter(id);
}

void spawnCharacter(const std::string& argument)
{
    if (Campus* here = campusIfLocal()) addConfiguredCharacter(*here, argument);
}

void despawnCharacter(const std::string& argument)
{
    const std::shared_ptr<ZOActor> found = actor(argument);
    if (auto* boss = dynamic_cast<BossCharacter*>(found.get())) boss->leave();
    else if (auto* visitor = dynamic_cast<VisitingCharacter*>(found.get())) visitor->markForDespawn();
    else if (dynamic_cast<Character*>(found.get())) campus().removeCharacter(found);
}

void setMovementStopped(const std::string& id, bool stopped)
{
    Campus* here = campusIfLocal();
    const std::shared_ptr<ZOActor> found = here ? here->findEntityById(id) : nullptr;
    if (!found) return;
    found->setMovementStopped(stopped);
    if (stopped) found->popToIdleSequence();
}

void stopMovement(const std::string& argument)
{
    setMovementStopped(argument, true);
}

void startMovement(const std::string& argument)
{
    setMovementStopped(argument, false);
}

// An actor for the sequence actions, with the content error when there is none.
std::shared_ptr<ZOActor> sequenceActor(const std::string& id)
{
    std::shared_ptr<ZOActor> found = actor(id);
    if (!found) VRN_CLOG_NAMED(kModule, "Failed to get character. [id=%s]", id.c_str());
    return found;
}

void setAnimationSequence(const std::string& argument)
{
    const JsonMap values = parseJsonArguments(argument);
    const std::string sequenceId = values.getString("sequence");
    const bool loop = values.getBoolOr("loop", false);
    const std::shared_ptr<ZOActor> found = sequenceActor(values.getString("character"));
    if (!found) return;
    if (sequenceId.empty() || !CharAnimSequenceFactory::instance().hasConfig(sequenceId)) {
        VRN_CLOG_NAMED(kModule, "Failed to get character animation sequence. [id=%s]", sequenceId.c_str());
        return;
    }
    const ZOActor::RunnerPtr runner = found->makeSequenceRunner(sequenceId, 0);
    runner->setOneShotOverride(!loop);
    runner->startDownload();
    found->pushSequence(runner);
}

void setIdleSequence(const std::string& argument)
{
    if (const std::shared_ptr<ZOActor> found = sequenceActor(argument)) found->popToIdleSequence();
}

void popAnimationSequence(const std::string& argument)
{
    if (const std::shared_ptr<ZOActor> found = sequenceActor(argument)) found->popSequence();
}

void setValidBribe(const std::string& argument)
{
    post(SetValidBribe{argument});
}

void forceBribePremium(const std::string&)
{
    post(ForceBribePremiumNote{});
}

void buyOutBribe(const std::string& argument)
{
    const std::shared_ptr<Character> found = hero(argument);
    if (!found || found->unlockState() == Character::Unlocked) return;
    found->fastBribe();
    found->onSelected(true);
}

// Grants the hero at once: its bribe goal completed when it has one, and unlocked.
void award(Character& character)
{
    character.unlock(true);
}

void awardCharacter(const std::string& argument)
{
    Campus& here = campus();
    if (!here.findCharacterById(argument)) addConfiguredCharacter(here, argument);
    if (const std::shared_ptr<Character> found = here.findCharacterById(argument)) award(*found);
}

void buyAndUnlockCharacter(const std::string& argument)
{
    const std::vector<std::string> params = unpackColonList(argument);
    if (params.size() != 2) return;
    const std::string& heroId = checkedVectorAt(params, 0, "params", "0");
    const std::string& priceId = checkedVectorAt(params, 1, "params", "1");
    auto& prices = PriceFactory::instance();
    if (priceId.empty() || !prices.hasConfig(priceId)) return;
    ZOPlayer* player = ZOPlayer::local();
    ZOTrackingInfo tracking;
    tracking.m_name = "unlockCharacterStart";
    tracking.m_object = heroId;
    tracking.m_taxonomy = {"characters", heroId, "", "", "", ""};
    player->attemptBuy(
        prices.getConfig(priceId), "BUY_NO_BUILDING_CHARACTER", tracking,
        [heroId](bool success) {
            if (!success) return;
            Campus* here = campusIfLocal();
            if (!here) return;
            addConfiguredCharacter(*here, heroId);
            if (const std::shared_ptr<Character> found = here->findCharacterById(heroId)) award(*found);
        },
        nullptr);
}

// The hero and skin of a skin action's JSON; the content error when the hero is missing.
std::shared_ptr<Character> skinHero(const JsonMap& values)
{
    const std::string id = values.getString("character");
    std::shared_ptr<Character> found = hero(id);
    if (!found) VRN_CLOG_NAMED(kModule, "Failed to get character. [id=%s]", id.c_str());
    return found;
}

void addSkin(const std::string& argument)
{
    const JsonMap values = parseJsonArguments(argument);
    const std::shared_ptr<Character> found = skinHero(values);
    if (!found) return;
    const std::string skinId = values.getString("skin");
    if (found->ownedSkins().owns(skinId)) return;
    if (skinId.empty() || !CharacterSkinFactory::instance().hasConfig(skinId)) {
        VRN_CLOG_NAMED(kModule, "Failed to get skin. [id=%s]", skinId.c_str());
        return;
    }
    found->ownedSkins().add(skinId);
}

// The owned skins less the one, which is among those not owned again.
void removeOwnedSkin(Character& character, const std::string& skinId)
{
    Character::OwnedSkins& skins = character.ownedSkins();
    const ZOActorInfo* info = character.getInfo();
    Character::OwnedSkins rebuilt(info ? info->characterId() : character.getKindName());
    std::set<std::string> notOwned = skins.notOwned();
    notOwned.insert(skinId);
    rebuilt.setNotOwned(std::move(notOwned));
    for (const std::string& id : skins.owned())
        if (id != skinId) rebuilt.add(id);
    skins = rebuilt;
}

void removeSkin(const std::string& argument)
{
    const JsonMap values = parseJsonArguments(argument);
    const std::shared_ptr<Character> found = skinHero(values);
    if (!found) return;
    const std::string skinId = values.getString("skin");
    if (!found->ownedSkins().owns(skinId)) return;
    removeOwnedSkin(*found, skinId);
}

void showSkinUnlock(const std::string& argument)
{
    Campus& here = ZOPlayer::getLocal()->currentCampus();
    const std::vector<ZOPlaceable*> shops = here.zoPlaceablesOfClass(PlaceableClass::kSkinShop);
    if (shops.empty()) return;
    auto* building = dynamic_cast<Building*>(shops.front());
    // A shop still being built opens without a skin.
    post(ShowSkinShopNote{building && building->isBuilt() ? argument : std::string()});
}

void playCharacterSound(const std::string& argument)
{
    const std::vector<std::string> unpackedArgs = unpackArguments(argument);
    if (unpackedArgs.size() < 3) return;
    const std::string& heroId = checkedVectorAt(unpackedArgs, 0, "unpackedArgs", "0");
    const std::string& event = checkedVectorAt(unpackedArgs, 1, "unpackedArgs", "1");
    const std::string& skinId = checkedVectorAt(unpackedArgs, 2, "unpackedArgs", "2");
    auto& sounds = ZOSoundManager::instance();
    if (unpackedArgs.size() > 3)
        sounds.playCharacterActionSound(heroId, event, skinId, checkedVectorAt(unpackedArgs, 3, "unpackedArgs", "3"));
    else
        sounds.playCharacterSound(heroId, event, skinId);
}

void setActionTimerPaused(const std::string& id, bool paused)
{
    const std::shared_ptr<Character> found = hero(id);
    if (!found) {
        VRN_CLOG_NAMED(kModule, "Could not find character '%s'", id.c_str());
        return;
    }
    found->setPausedForTutorial(paused);
}

void pauseActionTimer(const std::string& argument)
{
    setActionTimerPaused(argument, true);
}

void resumeActionTimer(const std::string& argument)
{
    setActionTimerPaused(argument, false);
}

void setCombatLocked(const std::string& id, bool locked)
{
    if (const std::shared_ptr<Character> found = hero(id)) found->setCombatLocked(locked);
}

void combatLockCharacter(const std::string& argument)
{
    setCombatLocked(argument, true);
}

void combatUnlockCharacter(const std::string& argument)
{
    setCombatLocked(argument, false);
}

}  // namespace

Table characterActions()
{
    return {
        {"setValidBribe", &setValidBribe},
        {"forceBribePremium", &forceBribePremium},
        {"deselectCharacter", &deselectCharacter},
        {"walkCharacterTo", &walkCharacterTo},
        {"runCharacterTo", &runCharacterTo},
        {"teleportCharacter", &teleportCharacter},
        {"setCharacterDirection", &setCharacterDirection},
        {"pauseActionTimer", &pauseActionTimer},
        {"resumeActionTimer", &resumeActionTimer},
        {"selectCharacter", &selectCharacter},
        {"startCharacterAction", &startCharacterAction},
        {"combatLockCharacter", &combatLockCharacter},
        {"combatUnlockCharacter", &combatUnlockCharacter},
        {"spawnCharacter", &spawnCharacter},
        {"despawnCharacter", &despawnCharacter},
        {"stopMovement", &stopMovement},
        {"startMovement", &startMovement},
        {"buyOutBribe", &buyOutBribe},
        {"awardCharacter", &awardCharacter},
        {"buyAndUnlockCharacter", &buyAndUnlockCharacter},
        {"playCharacterSound", &playCharacterSound},
        {"addSkin", &addSkin},
        {"removeSkin", &removeSkin},
        {"showSkinUnlock", &showSkinUnlock},
        {"setAnimationSequence", &setAnimationSequence},
        {"setIdleSequence", &setIdleSequence},
        {"popAnimationSequence", &popAnimationSequence},
    };
}

}  // namespace Vrn::ZOActions
