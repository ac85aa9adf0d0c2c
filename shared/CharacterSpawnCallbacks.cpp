#include "CharacterSpawnCallbacks.h"

#include <cstdint>

#include "Campus.h"
#include "Character.h"
#include "CharacterInfo.h"
#include "CharacterSpawnNotes.h"
#include "DialogNotes.h"
#include "UpdateProgressHelper.h"
#include "ZOActor.h"
#include "common/Notif/NC.h"
#include "2d/Node.h"
#include "view/ViewController.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

namespace {

template <class Note>
void post(const Note& note)
{
    Notif::NC<Notif::Generic>::instance().post(note);
}

}  // namespace

namespace CharacterSpawn {

int32_t unlockStateOf(Character& character) { return character.unlockState(); }

void playBribeAnimation(Character& character) { character.playBribeAnimation(); }

void reportSpawned(const std::string& characterId) { updateObjectiveProgress("characterSpawned", characterId, 1, 0); }

}  // namespace CharacterSpawn

void OnSpawnCutSceneDone::operator()() const
{
    // The screen on top stays alive while the notes below open and close screens.
    const std::shared_ptr<ViewController> top = ViewControllerManager::getInstance().getTopViewController();
    const std::shared_ptr<ZOActor> entity = campus ? campus->findEntityById(characterId) : nullptr;
    auto* character = dynamic_cast<Character*>(entity.get());
    const auto* heroInfo = dynamic_cast<const CharacterInfo*>(info.get());

    if (entity) entity->popToIdleSequence();
    if (character && !quiet && CharacterSpawn::unlockStateOf(*character) != CharacterSpawn::Unlocked)
        CharacterSpawn::playBribeAnimation(*character);
    post(TooltipVisibilityNote{true});
    if (entity) entity->notifyTooltipChanged();
    CharacterSpawn::reportSpawned(characterId);
    // An actor that left the campus while its cut-scene played has nothing left to present.
    if (!entity) return;
    if (heroInfo && !heroInfo->spawnedDialogueId().empty())
        post(PopupCharacterDialogNote{character, heroInfo->spawnedDialogueId(), OnSpawnDialogueClosed{entity}});
    post(BribeAvailableNote{character});
    if (character && heroInfo && heroInfo->isPremium()) post(CharacterUnlockedNote{character, false});
}

void OnSpawnDialogueClosed::operator()() const
{
    if (entity) entity->onSelected(true);
}

void OnSpawnWalkDone::operator()() const
{
    post(HideLetterbox{-1.0f, {}});
    post(TooltipVisibilityNote{true});
    CharacterSpawn::reportSpawned(characterId);
    const std::shared_ptr<Character> character = campus ? campus->findCharacterById(characterId) : nullptr;
    if (!character || quiet) return;
    const int32_t state = CharacterSpawn::unlockStateOf(*character);
    if (state != CharacterSpawn::Completed && state != CharacterSpawn::Unlocked) character->onSelected(false);
}

}  // namespace Vrn
