#include "ZOActionsHudDialogue.h"

#include <memory>
#include <vector>

#include "CharacterDialogViewController.h"
#include "Campus.h"
#include "CutSceneInterface.h"
#include "CutSceneManager.h"
#include "DialogNotes.h"
#include "GameLogicParameters.h"
#include "UpdateProgressHelper.h"
#include "ZOActions.h"
#include "ZOActor.h"
#include "ZODialogManagerModals.h"
#include "ZOPlayer.h"
#include "2d/Node.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "core/ConfigurationSet.h"
#include "core/UserDefaults.h"
#include "deco/DecoGameInterface.h"
#include "deco/DecoPlayArea.h"
#include "view/Model3DConfigFactory.h"
#include "view/Model3D.h"
#include "view/ViewControllerManager.h"

namespace Vrn::ZOActions {

namespace {

constexpr const char* kWatchVideo = "WatchVideo";
constexpr const char* kSkipVideo = "skipVideo";

template <class Note>
void post(const Note& note)
{
    Notif::NC<Notif::Generic>::instance().post(note);
}

// The play area's space, when there is a play area.
Space* playAreaSpace()
{
    auto* game = dynamic_cast<DecoGameInterface*>(&GameInterface::getInstance());
    if (!game || !game->hasPlayArea()) return nullptr;
    DecoPlayArea* area = game->getPlayArea();
    return area ? area->getSpace() : nullptr;
}

CutSceneInterface* localCampusSpace()
{
    ZOPlayer* player = ZOPlayer::tryGetLocal().get();
    return player ? player->currentCampusOrNull() : nullptr;
}

// The packed forms: piece 0 the dialogue id (never empty), the rest its arguments.
template <class Note>
Note packedDialogue(const std::string& argument)
{
    std::vector<std::string> pieces = unpackArguments(argument);
    VRN_ASSERT(!pieces[0].empty(), "Cannot show a HUD dialog with an empty id.");
    Note note;
    note.dialogueId = pieces[0];
    note.args.assign(pieces.begin() + 1, pieces.end());
    return note;
}

ActionPerformer::ActionFunction hudDialogue(bool modal, bool eatsTouches, bool scrim)
{
    return [=](const std::string& argument) {
        auto note = packedDialogue<ShowHUDDialogueNote>(argument);
        note.isModal = modal;
        note.eatsTouches = eatsTouches;
        note.hasScrim = scrim;
        post(note);
    };
}

ActionPerformer::ActionFunction timedHudDialogue(bool modal)
{
    return [=](const std::string& argument) {
        auto note = packedDialogue<ShowTimedHUDDialogueNote>(argument);
        note.isModal = modal;
        post(note);
    };
}

// The fields both JSON forms read.
template <class Note>
Note jsonDialogue(const JsonMap& values)
{
    Note note;
    note.dialogueId = values.getString("id");
    note.args = values.getStringList("args");
    note.isModal = values.getBoolOr("isModal", false);
    note.ctaToken = values.getString("ctaToken");
    return note;
}

void showHUDDialogueJson(const std::string& argument)
{
    const JsonMap values = parseJsonArguments(argument);
    auto note = jsonDialogue<ShowHUDDialogueNote>(values);
    note.eatsTouches = values.getBoolOr("eatsTouches", false);
    note.hasScrim = values.getBoolOr("hasScrim", false);
    note.displayTime = values.getFloatOr("displayTime", -1.0f);
    post(note);
}

void showTimedHUDDialogueJson(const std::string& argument)
{
    post(jsonDialogue<ShowTimedHUDDialogueNote>(parseJsonArguments(argument)));
}

void hideHUDDialogue(const std::string& argument)
{
    post(HideHUDDialogueNote{argument});
}

void showCharDialogue(const std::string& argument)
{
    ViewControllerManager::getInstance().queueViewController(
        std::make_shared<CharacterDialogViewController>(argument, nullptr, true));
}

// A model whose record is missing counts as a failed preload, like one whose load cannot start.
bool preloadModel(const std::string& name)
{
    auto& models = Model3DConfigFactory::instance();
    if (!name.empty() && !models.hasConfig(name)) return false;
    return Model3D::preload(models.configForName(name));
}

void preloadCutscene(const std::string& cutSceneId)
{
    CutSceneManager::instance().preloadCutscene(cutSceneId, localCampusSpace(), nullptr);
}

void preload(const std::string& argument)
{
    const JsonMap values = parseJsonArguments(argument);
    for (const std::string& name : values.getStringList("model"))
        if (!preloadModel(name)) VRN_CLOG_NAMED("ZOActions", "Failed to preload model. [id=%s]", name.c_str());
    for (const std::string& cutSceneId : values.getStringList("cutscene")) preloadCutscene(cutSceneId);
}

void preloadModels(const std::string& argument)
{
    for (const std::string& name : unpackArguments(argument))
        if (!preloadModel(name)) VRN_CLOG_NAMED("ZOActions", "Failed to preload model '%s'", name.c_str());
}

void preloadCutscenes(const std::string& argument)
{
    for (const std::string& cutSceneId : unpackArguments(argument)) preloadCutscene(cutSceneId);
}

void playCutscene(const std::string& argument)
{
    auto* space = dynamic_cast<CutSceneInterface*>(playAreaSpace());
    if (!space) return;
    CutSceneManager::instance().playDelayedCutScene(argument, space, nullptr);
}

void showVideo(const std::string& argument)
{
    const std::vector<std::string> pieces = unpackColonList(argument);
    VRN_ASSERT(pieces.size() == 2, "%s action requires parameter with format \"hiResUrl:lowResUrl\".",
               "showIntroVideo");
    playVideo(pieces[0], pieces[1], "");
}

void playNUXVideo(const std::string&)
{
    const GameLogicParameters& parameters = GameLogicParameters::instance();
    if (!parameters.showIntroVideo) {
        updateObjectiveProgress("videoViewed", parameters.videoUrlHigh, 1, 0);
        return;
    }
    const std::string subtitles =
        ConfigurationSet::getInstance().getMap("GameLogicParameters", true).getString("subtitleFile");
    if (subtitles.empty()) VRN_CLOG_NAMED("ZOActions", "Missing subtitle file for intro video!");
    playVideo(parameters.videoUrlHigh, parameters.videoUrlLow, subtitles);
}

void updateVideoProgress(const std::string& argument)
{
    updateObjectiveProgress("videoViewed", argument, 1, 0);
}

void doNothing(const std::string&) {}

}  // namespace

void playVideo(const std::string& hiResUrl, const std::string& lowResUrl, const std::string& subtitleFile)
{
    if (auto* campus = dynamic_cast<Campus*>(playAreaSpace()))
        for (const auto& actor : campus->characterList())
            if (actor && actor->isFollowingCamera()) actor->stopCameraFollow();

    if (UserDefaults::getBool(kSkipVideo, false) && !UserDefaults::getString(kWatchVideo).empty()) {
        updateObjectiveProgress("videoViewed", hiResUrl, 1, 0);
        UserDefaults::setString(kWatchVideo, "");
        UserDefaults::setBool(kSkipVideo, true);
        return;
    }
    UserDefaults::setString(kWatchVideo, hiResUrl);
    UserDefaults::setBool(kSkipVideo, false);
    // The video screen is not built yet: its stand-in is queued with the locations and subtitles.
    ViewControllerManager::getInstance().queueViewController(
        detail::pendingScreen("Vrn::VideoViewController", hiResUrl, lowResUrl, subtitleFile));
}

Table hudDialogueActions()
{
    return {
        {"hideHUDDialogue", &hideHUDDialogue},
        {"showCharDialogue", &showCharDialogue},
        {"preloadModels", &preloadModels},
        {"preloadCutscenes", &preloadCutscenes},
        {"showIntroVideo", &showVideo},
        {"showVideo", &showVideo},
        {"showHUDDialogue", hudDialogue(false, false, false)},
        {"showHUDDialogueAsModal", hudDialogue(true, false, false)},
        {"showHUDDialogueAsBlockingModal", hudDialogue(true, true, false)},
        {"showHUDDialogueAsBlockingScrimModal", hudDialogue(true, true, true)},
        {"showTimedHUDDialogue", timedHudDialogue(false)},
        {"showTimedHUDDialogAsModal", timedHudDialogue(true)},
        {"showNewsroom", &doNothing},
        {"preloadCutscene", &preloadCutscene},
        {"updateVideoProgress", &updateVideoProgress},
        {"playCutscene", &playCutscene},
        {"playNUXVideo", &playNUXVideo},
        {"showAgeGateModal", &doNothing},
        {"showHUDDialogueJson", &showHUDDialogueJson},
        {"showTimedHUDDialogueJson", &showTimedHUDDialogueJson},
        {"preload", &preload},
    };
}

}  // namespace Vrn::ZOActions
