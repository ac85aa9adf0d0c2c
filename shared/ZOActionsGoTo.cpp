#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Building.h"
#include "BuildingInfo.h"
#include "Campus.h"
#include "Character.h"
#include "CharacterActionInfo.h"
#include "CharacterActionManager.h"
#include "DialogNotes.h"
#include "HangoutsHubVC.h"
#include "HudController.h"
#include "Predicate.h"
#include "ZOActions.h"
#include "ZODialogManagerModals.h"
#include "ZOEvent.h"
#include "ZOEventManager.h"
#include "ZOPlayer.h"
#include "2d/Node.h"
#include "common/CLog.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "core/ConfigurationSet.h"
#include "view/ViewControllerManager.h"

namespace Vrn::ZOActions {

namespace {

constexpr const char* kModule = "ZOActions";

void push(std::shared_ptr<ViewController> screen)
{
    ViewControllerManager::getInstance().pushViewController(std::move(screen), false);
}

Campus& campus()
{
    return ZOPlayer::local()->currentCampus();
}

// The records of a configuration section kept as an array, or keyed by id, in their order.
std::vector<JsonMap> sectionRecords(const std::string& name)
{
    auto& set = ConfigurationSet::getInstance();
    std::vector<JsonMap> records;
    const JsonArray list = set.getArray(name, true);
    for (size_t i = 0; i < list.getSize(); ++i) records.push_back(list.getMap(i));
    if (!records.empty()) return records;
    const JsonMap keyed = set.getMap(name, true);
    for (const std::string& key : keyed.getKeys()) records.push_back(keyed.getMap(key));
    return records;
}

// The configured character action of the id; the content error when there is none.
std::shared_ptr<CharacterActionInfo> hangoutAction(const std::string& actionId)
{
    auto& actions = CharacterActionManager::instance();
    if (actionId.empty() || !actions.hasConfig(actionId)) {
        VRN_CLOG_NAMED(kModule, "Id doesn't exist for action = '%s'", actionId.c_str());
        return nullptr;
    }
    return actions.getShared(actionId);
}

// The hub for the action with the remembered pair and the action picker.
std::shared_ptr<ViewController> hubWithPicker(const CharacterActionInfo& action)
{
    HangoutsHubVC::Builder builder(action.eventId());
    builder.restoreLastPair().setActionPicker(action);
    return builder.build();
}

void goToBuildingUpgrade(const std::string& argument)
{
    const std::vector<Building*> buildings = campus().buildingsInUpgradeLineage(argument, false);
    if (buildings.empty()) return;
    Building* building = buildings.front();
    const BuildingInfo* info = building->getBuildingInfo();
    const BuildingInfo* next = info ? info->nextLevelInfo() : nullptr;
    if (!next) return;
    if (next->hasProgressionGate()) {
        push(detail::pendingScreen("Vrn::GatedBuildingVC", building));
        return;
    }
    // The building upgrade offers come with the shop; until then no offer matches.
}

void goToPrizeCrafter(const std::string& argument)
{
    ZOPlayer* player = ZOPlayer::local();
    const ZOEvent* event = player->eventManager().currentEvent();
    if (!event || event->m_eventPrizeLadderId.empty()) return;

    ShowEventHubNote note;
    for (const JsonMap& tab : sectionRecords("ZOEventHubTab")) {
        if (tab.getString("hubId") != event->m_eventHubId || tab.getString("tabType") != "Prize") continue;
        if (!Predicate{tab.getString("activePredicate"), true}.evaluate()) continue;
        note.text = tab.getString("tabId");
        break;
    }
    for (const JsonMap& ladder : sectionRecords("ZOEventPrizeLadder")) {
        if (ladder.getString("prizeLadderId") != event->m_eventPrizeLadderId) continue;
        for (const std::string& prizeId : ladder.getStringList("prizeId"))
            if (prizeId == argument) note.secondId = argument;
        break;
    }
    Notif::NC<Notif::Generic>::instance().post(note);
}

void goToHangoutAction(const std::string& argument)
{
    const std::vector<std::string> args = unpackColonList(argument);
    const std::shared_ptr<CharacterActionInfo> action = hangoutAction(checkedVectorAt(args, 0, "args", "0"));
    if (!action) return;
    const std::vector<std::shared_ptr<Character>> characters =
        campus().charactersWithIds(std::set<std::string>(args.begin() + 1, args.end()));
    if (characters.empty()) return push(hubWithPicker(*action));
    HangoutsHubVC::Builder builder(action->eventId());
    builder.setAction(*action).setHero(0, checkedVectorAt(characters, 0, "characters", "0"));
    if (characters.size() >= 2) builder.setHero(1, checkedVectorAt(characters, 1, "characters", "1"));
    push(builder.build());
}

void goToHangoutCharacterUnlock(const std::string& argument)
{
    const std::vector<std::string> pieces = unpackColonList(argument);
    push(detail::pendingScreen("Vrn::HangoutsCharacterUnlockVC", pieces.size() > 1 ? pieces[1] : std::string(),
                               pieces[0]));
}

void goToHangoutActionOrBuilding(const std::string& argument)
{
    const std::vector<std::string> pieces = unpackColonList(argument);
    if (pieces.size() < 2) {
        VRN_CLOG_NAMED(kModule, "Expected at least 2 argument. Received = %zu", pieces.size());
        return;
    }
    ZOPlayer* player = ZOPlayer::tryGetLocal().get();
    if (!player) return;
    const std::shared_ptr<CharacterActionInfo> action = hangoutAction(pieces[0]);
    if (!action) return;
    const std::vector<std::shared_ptr<Character>> applicableCharacters =
        Hangouts::heroesOnAction(action->eventId(), *action);
    if (!applicableCharacters.empty()) {
        checkedVectorAt(applicableCharacters, 0, "applicableCharacters", "0")->onSelected(false);
        return;
    }
    if (player->currentCampus().getPlaceablesWithClass("HangoutsHub").empty()) {
        ActionPerformer::performAction("hintTo", "hintBuilding:" + pieces[1]);
        return;
    }
    push(hubWithPicker(*action));
}

void goToPerks(const std::string& argument)
{
    push(detail::pendingScreen("Vrn::BattlePerksVC", argument, std::string()));
}

void goToInventoryItem(const std::string& argument)
{
    const std::shared_ptr<HudController> hud = HudController::current();
    if (!hud) return;
    hud->enterMoveMode();
    hud->showInventoryItem(argument);
}

}  // namespace

// "goToCharacterUpgrade" and "goToInvestigation" are the game table's own entries.
Table goToScreenActions()
{
    return {
        {"goToBuildingUpgrade", &goToBuildingUpgrade},
        {"goToPrizeCrafter", &goToPrizeCrafter},
        {"goToHangoutAction", &goToHangoutAction},
        {"goToHangoutCharacterUnlock", &goToHangoutCharacterUnlock},
        {"goToHangoutActionOrBuilding", &goToHangoutActionOrBuilding},
        {"goToPerks", &goToPerks},
        {"goToInventoryItem", &goToInventoryItem},
    };
}

}  // namespace Vrn::ZOActions
