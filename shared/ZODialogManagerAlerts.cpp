// The handlers of alerts, purchases, buildings and characters.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Building.h"
#include "BuildingInfo.h"
#include "CSIBuilding.h"
#include "Character.h"
#include "CharacterAction.h"
#include "CharacterActionBuildingProgressVC.h"
#include "CharacterActionProgressVC.h"
#include "CharacterActionVC.h"
#include "CharacterDialogViewController.h"
#include "ClearAndFinishViewController.h"
#include "CraftBuilding.h"
#include "Debris.h"
#include "DebrisBusyModal.h"
#include "DialogNoteTypes.h"
#include "FinishBuildingViewController.h"
#include "GatedBuildingVC.h"
#include "GoonCrafter.h"
#include "HudController.h"
#include "LootCache.h"
#include "PlaceableClassNames.h"
#include "RewardBox.h"
#include "TeaserBuilding.h"
#include "TutorialProgress.h"
#include "ZODialogManager.h"
#include "ZODialogManagerModals.h"
#include "ZOErrorModal.h"
#include "ZOEventManager.h"
#include "ZOPlayArea.h"
#include "ZOPlayer.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Localization/LocalDataManager.h"
#include "core/ActionPerformer.h"
#include "core/GameInterface.h"
#include "deco/DecoGameInterface.h"
#include "math/Vec3.h"
#include "model/FeaturedModalManager.h"
#include "model/Goal.h"
#include "view/GenericModal.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

namespace {

ViewControllerManager& screens() { return ViewControllerManager::getInstance(); }

// The screen of a featured modal by its name; null (reported by the featured modals) when none.
std::shared_ptr<ViewController> featuredModal(const std::string& name)
{
    return std::dynamic_pointer_cast<ViewController>(FeaturedModalManager::getInstance().modalForId(name));
}

std::shared_ptr<ViewController> buildingInfoPopup(Building& building)
{
    return detail::pendingScreen("Vrn::BuildingInfoVC", &building);
}

// A reward box's screen: its running session's, else its own featured modal; null without either.
std::shared_ptr<ViewController> rewardBoxModal(RewardBox& box)
{
    if (box.hasRunningSession()) return detail::pendingScreen("Vrn::RewardBoxVC", box);
    if (!box.featuredModalName().empty()) return featuredModal(box.featuredModalName());
    return nullptr;
}

std::string currentEventId()
{
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    return player ? player->eventManager().getCurrentEventId() : std::string();
}

// The screen a building's kind asks for; null when it asks for none of its own.
std::shared_ptr<ViewController> buildingModal(Building& building)
{
    if (building.isProgressionGated()) return detail::makeModal<GatedBuildingVC>(&building);
    if (dynamic_cast<LootCache*>(&building)) return detail::pendingScreen("Vrn::LootInventoryVC");
    if (auto* teaser = dynamic_cast<TeaserBuilding*>(&building))
        return detail::makeModal<ClearAndFinishViewController>(teaser);
    if (auto* debris = dynamic_cast<Debris*>(&building))
        return detail::makeModal<ClearAndFinishViewController>(debris);
    if (auto* goonCrafter = dynamic_cast<GoonCrafter*>(&building))
        return detail::pendingScreen("Vrn::GoonCrafterVC", *goonCrafter, std::string());
    if (auto* crafter = dynamic_cast<CraftBuilding*>(&building))
        return detail::pendingScreen("Vrn::CrafterVC", *crafter, std::string());
    if (auto* box = dynamic_cast<RewardBox*>(&building)) return rewardBoxModal(*box);
    if (auto* investigations = dynamic_cast<CSIBuilding*>(&building))
        return detail::pendingScreen("Vrn::InvestigationListVC", *investigations);
    const BuildingInfo* info = building.getBuildingInfo();
    if (info && info->className == PlaceableClass::kHangoutsHub)
        return detail::pendingScreen("Vrn::HangoutsHubVC", currentEventId());
    return nullptr;
}

ZOPlayArea* gamePlayArea()
{
    if (!GameInterface::hasInstance()) return nullptr;
    DecoGameInterface& game = DecoGameInterface::getInstance();
    return game.hasPlayArea() ? dynamic_cast<ZOPlayArea*>(game.getPlayArea()) : nullptr;
}

// A hero's action screen, unless the camera follows a hero with a goal to hand out or the screen
// is up already.
void openCharacterActions(const ShowCharActionModalNote& note)
{
    Character& character = *note.character;
    if (character.isUnlockedAndFlagged()) {
        character.startCameraFollow("goButton", false, true, 0.5f, 0.0f, 0.0f, 0.0f);
        return;
    }
    if (screens().isShownOrQueued<CharacterActionVC>()) return;
    detail::queueModal(detail::makeModal<CharacterActionVC>(character, note.text));
}

}  // namespace

void ZODialogManager::onGenericAlert(const GenericAlertNote& note)
{
    detail::pushModal(detail::makeModal<ZOErrorModal>(note.title, note.message, 0));
}

void ZODialogManager::onConfirmPurchase(const ConfirmPurchaseNote& note)
{
    detail::pushModal(detail::pendingScreen("Vrn::ConfirmPurchaseViewController", note));
}

void ZODialogManager::onShowModal(const ShowModalNote& note)
{
    std::shared_ptr<ViewController> modal;
    if (note.modalName == "fastFinish") {
        auto* building = dynamic_cast<Building*>(note.placeable);
        if (!building) return;
        modal = detail::makeModal<FinishBuildingViewController>(building);
    } else {
        modal = detail::adoptModal<GenericModal, ViewController>(
            LocalDataManager::getInstance().localize("GAME_ERROR_MISSING_MODAL"), note.modalName,
            std::function<void()>(), true, std::string(), false);
    }
    detail::queueModal(std::move(modal));
}

void ZODialogManager::onShowDistrictModal(const ShowDistrictModalNote& note)
{
    detail::queueModal(detail::pendingScreen("Vrn::DistrictModal", note.district));
}

void ZODialogManager::onShowBuildingModal(const ShowBuildingModalNote& note)
{
    std::shared_ptr<ViewController> modal = buildingModal(*note.building);
    detail::queueModal(modal ? std::move(modal) : buildingInfoPopup(*note.building));
}

void ZODialogManager::onShowCrafter(const ShowCrafterNote& note)
{
    if (!note.building) return;
    if (auto* goonCrafter = dynamic_cast<GoonCrafter*>(note.building))
        detail::queueModal(detail::pendingScreen("Vrn::GoonCrafterVC", *goonCrafter, note.text));
    else
        detail::queueModal(detail::pendingScreen("Vrn::CrafterVC", *note.building, note.text));
}

void ZODialogManager::onShowCharacterDialog(const ShowCharacterDialogNote& note)
{
    if (note.dialogueId.empty()) return;
    detail::queueModal(detail::adoptModal<CharacterDialogViewController, ViewController>(
        note.dialogueId, std::function<void()>(), true));
}

void ZODialogManager::onPopupCharacterDialog(const PopupCharacterDialogNote& note)
{
    if (note.message.empty()) return;
    detail::pushModal(
        detail::adoptModal<CharacterDialogViewController, ViewController>(note.message, note.callback, note.flag));
}

void ZODialogManager::onShowGoalCharacterDialog(const ShowGoalCharacterDialogNote& note)
{
    const std::string dialogueId = note.goal->getStartSlideShow();
    const std::string goalId = note.goal->getId();
    if (!dialogueId.empty()) {
        auto dialogue = detail::adoptModal<CharacterDialogViewController>(dialogueId, note.callback, true);
        dialogue->setAction("markGoalViewed", goalId);
        detail::pushModal(std::move(dialogue));
        return;
    }
    ActionPerformer::performAction(note.goal->skipsGoalView() ? "markGoalViewed" : "pinGoal", goalId);
    if (note.callback) note.callback();
}

void ZODialogManager::onShowCharActionModal(const ShowCharActionModalNote& received)
{
    const ShowCharActionModalNote note = received;
    Character& character = *note.character;
    CharacterAction* action = character.currentAction();
    if (!action) openCharacterActions(note);
    if (action && !action->isTimeUp()) {
        if (screens().isShownOrQueued<CharacterActionProgressVC>()) return;
        const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
        if (action->isHideOut()) {
            character.completeHideOutAndLeaveBuilding();
            openCharacterActions(note);
        } else {
            detail::queueModal(detail::makeModal<CharacterActionProgressVC>(character, note.showProgress));
        }
        return;
    }
    if (!note.centerCamera) return;
    if (ZOPlayArea* area = gamePlayArea())
        area->centerOnBuilding(&character, "goButton", nullptr, true, sg::Vec3(), 0.5f, 0.0f, -1.5f, 0.5f, -1.0f, 0.0f);
}

void ZODialogManager::onShowSkinShop(const ShowSkinShopNote& note)
{
    detail::queueModal(detail::pendingScreen("Vrn::SkinShopViewController", note.text));
}

void ZODialogManager::onShowCharActionBuildingModal(const ShowCharActionBuildingModalNote& note)
{
    detail::queueModal(detail::makeModal<CharacterActionBuildingProgressVC>(*note.building));
}

void ZODialogManager::onCharacterUnlocked(const CharacterUnlockedNote& note)
{
    Character& character = *note.character;
    if (!character.ownsDefaultSkin()) {
        screens().setQueuePaused(false);
        return;
    }
    std::shared_ptr<ViewController> reveal = detail::pendingScreen("Vrn::CharacterUnlockRevealVC", character);
    if (character.isPremium())
        detail::queueModal(std::move(reveal));
    else
        detail::pushModal(std::move(reveal));
}

void ZODialogManager::onShowSkinUnlocked(const ShowSkinUnlockedNote& note)
{
    detail::queueModal(detail::pendingScreen("Vrn::SkinUnlockRevealVC", *note.character, note.skin));
}

void ZODialogManager::onCharacterRevealed(const CharacterRevealedNote& note)
{
    detail::pushModal(detail::pendingScreen("Vrn::PlaceholderCharacterRevealVC", *note.character));
}

void ZODialogManager::onBuildingRevealed(const BuildingRevealedNote& note)
{
    Building& building = *note.building;
    const BuildingInfo* info = building.getBuildingInfo();
    const std::vector<std::string> lineage = info ? info->upgradeLineage() : std::vector<std::string>();
    if (lineage.size() > 2 && info->m_showBuiltModal)
        detail::pushModal(detail::pendingScreen("Vrn::PlaceholderBuildingRevealVC", building));
    else
        updateTutorialProgress("upgradeVCClosed", building.getId());
}

void ZODialogManager::onShowBriberyTooltip(const ShowBriberyTooltipNote& note)
{
    detail::queueModal(detail::pendingScreen("Vrn::BribeViewController", note.character));
}

void ZODialogManager::onShowUpgradeModal(const ShowUpgradeModalNote& note)
{
    if (note.progressModal) note.progressModal->reveal();
    // While another screen is the root there is no HUD to open the upgrade in.
    const std::shared_ptr<HudController> hud = HudController::current();
    if (!hud) {
        VRN_CLOG("Upgrade of '%s' asked for without a HUD; dropped", note.entity->getId().c_str());
        return;
    }
    hud->openEntityUpgrade(note.entity->getId(), false);
}

void ZODialogManager::onShowUpgradeCelebratoryModal(const ShowUpgradeCelebratoryModalNote& note)
{
    if (!note.entity) return;
    if (auto* character = dynamic_cast<Character*>(note.entity)) {
        if (note.reveal)
            detail::pushModal(detail::pendingScreen("Vrn::CharacterUpgradeRevealVC", *character, note.delegate));
        else
            detail::pushModal(detail::pendingScreen("Vrn::CharacterLevelUpVC", note.delegate, *character));
    } else if (auto* building = dynamic_cast<Building*>(note.entity)) {
        if (building->hasProgressionGate())
            detail::pushModal(detail::pendingScreen("Vrn::GatedBuildingUnlockVC", *building));
        else
            detail::pushModal(detail::pendingScreen("Vrn::BuildingUpgradeVC", note.delegate, *building));
    }
}

void ZODialogManager::onRelationshipLeveledUp(const Hangouts::RelationshipLeveledUp& note)
{
    VRN_ASSERT(note.characters.size() >= 2, "Relationship size = %zu, expected at least 2.", note.characters.size());
    detail::queueModal(
        detail::pendingScreen(note.isMaxLevel ? "Vrn::HangoutsLevelupVC::Max" : "Vrn::HangoutsLevelupVC::Default", note));
}

void ZODialogManager::onHangoutActionCompleted(const Hangouts::ActionCompleted& note)
{
    detail::pushModal(detail::pendingScreen("Vrn::Hangouts::DialogRewardVC", note));
}

void ZODialogManager::onShowBuildingInfoPopup(const ShowBuildingInfoPopupNote& note)
{
    detail::queueModal(buildingInfoPopup(*note.building));
}

void ZODialogManager::onShowActionBusyModal(const ShowActionBusyModal& note)
{
    detail::pushModal(detail::pendingScreen("Vrn::ActionBusyModal", note.delegate, note.character, note.number));
}

void ZODialogManager::onShowBuildingBusyModal(const ShowBuildingBusyModal& note)
{
    detail::pushModal(detail::pendingScreen("Vrn::ActionBusyModal", note.delegate, note.building, note.number));
}

void ZODialogManager::onShowDebrisBusyModal(const ShowDebrisBusyModal& note)
{
    detail::pushModal(detail::makeModal<DebrisBusyModal>(note.delegate, note.character, note.debris));
}

}  // namespace Vrn
