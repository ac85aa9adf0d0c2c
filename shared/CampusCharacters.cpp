// Characters on the campus: re-created by id on load, spawned during play with their arrival,
// the analytics of an unlock, and goons.
#include "Campus.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "BossCharacter.h"
#include "BossGoonSquatter.h"
#include "Character.h"
#include "CharacterFactory.h"
#include "CharacterInfo.h"
#include "CharacterInfoFactory.h"
#include "CharacterSkinFactory.h"
#include "CharacterSkinInfo.h"
#include "CharacterSpawnCallbacks.h"
#include "CharacterSpawnNotes.h"
#include "CharacterSpawnRequest.h"
#include "DecoCharacter.h"
#include "DialogNotes.h"
#include "GoonCharacter.h"
#include "HangoutsManager.h"
#include "PlaceableClassNames.h"
#include "PlaceableInfoFactory.h"
#include "ProgressionCombatant.h"
#include "SupportCharacter.h"
#include "TimedCharacterBehavior.h"
#include "VisitingCharacter.h"
#include "ZOPlaceable.h"
#include "ZOPlayer.h"
#include "ZOTracking.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "model/GoalManager.h"
#include "model/GoalProgressManager.h"
#include "TeaserBuilding.h"

namespace Vrn {

namespace {

// Spawn and locked positions this close count as one point.
constexpr float kSamePointDistance = 0.0001f;
// The walk-in's timed behaviour: its type and how long it runs once the walk is over.
constexpr int kWalkInBehaviorType = 0;
constexpr float kWalkInSeconds = 0.1f;
// The letterbox over a walk-in.
constexpr float kWalkInLetterboxSeconds = 20.0f;
constexpr float kWalkInLetterboxZoom = 60.0f;

template <class Note>
void post(const Note& note)
{
    Notif::NC<Notif::Generic>::instance().post(note);
}

}  // namespace

ZOActor* Campus::addCharacter(const std::string& characterId)
{
    if (characterId.empty()) VRN_FAIL("Loading empty character id");
    if (findCharacter(characterId)) VRN_FAIL("Character %s already exists", characterId.c_str());
    const std::shared_ptr<ZOActor> actor = CharacterFactory::instance().newCharacterForId(characterId);
    prepareActor(*actor);
    addActor(actor);

    // Filed by class, the first match wins; other kinds stand in the space alone.
    if (auto character = std::dynamic_pointer_cast<Character>(actor)) {
        m_characters.push_back(actor);
        // Heroes that are not NPCs take their place in the player's hangouts.
        const ZOActorInfo* info = character->getInfo();
        if (m_player && info && !info->isNPC()) {
            const auto attachCharacterToHangouts = [&character](Hangouts::Manager& manager) {
                manager.attachCharacter(character);
            };
            m_player->forEachHangoutsManager(attachCharacterToHangouts);
        }
    } else if (std::dynamic_pointer_cast<VisitingCharacter>(actor)) {
        m_characters.push_back(actor);
    } else if (auto goonSquatter = std::dynamic_pointer_cast<BossGoonSquatter>(actor)) {
        m_goonSquatters.push_back(std::move(goonSquatter));
    } else if (std::dynamic_pointer_cast<DecoCharacter>(actor)) {
        m_characters.push_back(actor);
    } else if (auto boss = std::dynamic_pointer_cast<BossCharacter>(actor)) {
        m_bosses.push_back(std::move(boss));
    } else if (std::dynamic_pointer_cast<SupportCharacter>(actor)) {
        m_characters.push_back(actor);
    }
    // Characters hear the campus's placeable changes, so their walks re-plan; removeCharacter
    // unregisters them.
    if (!m_characters.empty() && m_characters.back() == actor)
        if (auto* listener = dynamic_cast<PlaceableListener*>(actor.get())) addPlaceableListener(listener);
    return actor.get();
}

ZOActor* Campus::doSpawnCharacter(const std::string& characterId, bool quiet, bool immediate)
{
    const std::shared_ptr<ZOActorInfo> info = CharacterInfoFactory::instance().getShared(characterId);
    const auto* heroInfo = dynamic_cast<const CharacterInfo*>(info.get());

    // Early access: a hero the early-unlock offer considers unlocked, on the player's own campus.
    bool earlyAccess = false;
    if (heroInfo && !isRemote() && heroInfo->isConsideredEarlyUnlock()) {
        earlyAccess = true;
        for (ZOPlaceable* teaser : teaserBuildings()) {
            const JsonMap record = PlaceableInfoFactory::instance().configJson(teaser->getId());
            if (record.getString("unlockedCharacter") != characterId) continue;
            if (auto* teaserBuilding = dynamic_cast<TeaserBuilding*>(teaser)) teaserBuilding->startEarlyUnlock();
            m_playLog.addRecord("teaserEarlyUnlocked", teaser->getId());
            m_playLog.addRecord("charEarlyAccess", characterId);
            break;
        }
    }

    ZOActor* actor = addCharacter(characterId);
    actor->applySpawnPlacement();
    actor->applySkin();

    // A spawn cut-scene would play unless immediate is set; the campus has no cut-scene player
    // yet, so such a spawn arrives like one without a cut-scene.
    static_cast<void>(immediate);
    trackCharacterUnlock(actor, heroInfo, earlyAccess, static_cast<int64_t>(characters().size()));
    if ((info->spawnPosition() - info->lockedPosition()).length() < kSamePointDistance) {
        CharacterSpawn::reportSpawned(characterId);
        const std::shared_ptr<Character> character = findCharacterById(characterId);
        if (!character) return actor;
        const int32_t state = CharacterSpawn::unlockStateOf(*character);
        if (!quiet && state != CharacterSpawn::Completed && state != CharacterSpawn::Unlocked) {
            CharacterSpawn::playBribeAnimation(*character);
            if (heroInfo && heroInfo->selectOnSpawn()) character->onSelected(false);
        }
    } else {
        post(TooltipVisibilityNote{false});
        actor->moveTo(info->lockedPosition().x, info->lockedPosition().y);
        // A short timed behaviour queued behind the walk's travel behaviour finishes the arrival
        // when it ends, once the walker stands on its tile; an actor that takes no behaviour
        // arrives at once.
        auto arrival = std::make_shared<TimedCharacterBehavior>(kWalkInBehaviorType, actor, kWalkInSeconds);
        arrival->setOnEnd(OnSpawnWalkDone{characterId, this, quiet});
        ShowLetterbox letterbox;
        letterbox.autoHideDelay = kWalkInLetterboxSeconds;
        letterbox.useCameraZoom = false;
        letterbox.zoom = kWalkInLetterboxZoom;
        letterbox.panTarget = info->lockedPosition();
        const bool attached = actor->pushBehavior(arrival);
        post(letterbox);
        if (!attached) OnSpawnWalkDone{characterId, this, quiet}();
    }
    actor->notifyTooltipChanged();
    return actor;
}

ZOActor* Campus::spawnCharacter(const CharacterSpawnRequest& request)
{
    ZOActor* actor = doSpawnCharacter(request.characterId, request.quiet, request.immediate);
    if (!dynamic_cast<Character*>(actor)) return actor;
    auto* character = static_cast<Character*>(actor);
    if (request.freshLevel) character->startFreshLevel();
    // The skin is given to the character and worn.
    const std::string& skinId = request.skinId.empty() ? actor->getInfo()->defaultSkinId() : request.skinId;
    if (!skinId.empty()) {
        if (const CharacterSkinInfo* skin = CharacterSkinFactory::instance().getConfig(skinId)) {
            character->ownedSkins().add(*skin);
            character->setSkin(skin);
            character->applySkin();
        }
    }
    return actor;
}

ZOActor* Campus::spawnCharacterById(const std::string& characterId, bool immediate)
{
    CharacterSpawnRequest request;
    request.characterId = characterId;
    request.immediate = immediate;
    request.freshLevel = true;
    request.quiet = false;
    return spawnCharacter(request);
}

ZOActor* Campus::spawnCombatantCharacter(const ProgressionCombatant& combatant)
{
    CharacterSpawnRequest request;
    request.characterId = combatant.skinCharacterId();
    request.immediate = true;
    request.freshLevel = false;
    request.quiet = true;
    if (const CharacterSkinInfo* skin = combatant.getSkin()) request.skinId = skin->skinId();
    return spawnCharacter(request);
}

std::shared_ptr<GoonCharacter> Campus::spawnGoon(const std::string& goonId)
{
    const std::shared_ptr<ZOActor> actor = CharacterFactory::instance().newCharacterForId(goonId);
    prepareActor(*actor);
    addActor(actor);
    auto goon = std::dynamic_pointer_cast<GoonCharacter>(actor);
    if (!goon) VRN_FAIL("trying to spawn a goon from a character that is not set as a goon %s", goonId.c_str());
    return goon;
}

void Campus::trackCharacterUnlock(ZOActor* actor, const ZOActorInfo* info, bool earlyAccess, int64_t characterCount)
{
    if (!info || info->isNPC()) return;
    const auto* heroInfo = dynamic_cast<const CharacterInfo*>(info);

    // The hero's bribe is done.
    if (heroInfo && m_player && !m_player->isRemote()) {
        Goal* goal = GoalManager::getInstance().findGoal(heroInfo->briberyId());
        GoalProgressManager* goals = m_player->getGoalProgressManager();
        if (goal && goals) {
            const auto completed = goals->getCompletedGoals();
            if (std::find(completed.begin(), completed.end(), goal) == completed.end()) goals->completeGoal(goal, true);
        }
    }

    ZOTrackingInfo tracking;
    tracking.m_name = "unlockCharacterStart";
    tracking.m_quantity = -1;
    tracking.m_taxonomy[0] = "characters";
    tracking.m_taxonomy[4] = std::to_string(characterCount);
    if ((heroInfo && heroInfo->isPremium()) || earlyAccess) {
        tracking.m_object = actor ? actor->getId() : info->characterId();
        if (m_player) tracking.m_spend = &m_player->lastSpend();
        tracking.m_taxonomy[1] = earlyAccess ? "1" : "";
        tracking.m_taxonomy[3] = "premiumCharacter";
    } else {
        tracking.m_object = info->characterId();
    }
    ZOTracking::instance().trackEvent(tracking);
}

}  // namespace Vrn
