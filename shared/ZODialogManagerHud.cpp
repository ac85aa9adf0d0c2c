// The handlers of HUD dialogue, quests, resources, visits and login.

#include "DialogNoteTypes.h"
#include "ZODialogManager.h"
#include "ZODialogManagerModals.h"

namespace Vrn {

void ZODialogManager::onShowHUDDialogue(const ShowHUDDialogueNote&) {}
void ZODialogManager::onShowTimedHUDDialogue(const ShowTimedHUDDialogueNote&) {}
void ZODialogManager::onHideHUDDialogue(const HideHUDDialogueNote&) {}
void ZODialogManager::onShowProceduralMissions(const ShowProceduralMissionsNote&) {}
void ZODialogManager::onShowGoalInfo(const ShowGoalInfoNote&) {}
void ZODialogManager::onShowVoucherPurchase(const ShowVoucherPurchaseNote&) {}
void ZODialogManager::onNotEnoughResources(const NotEnoughResourcesNote&) {}
void ZODialogManager::onShowSocialTransition(const ShowSocialTransitionNote&) {}
void ZODialogManager::onShowLoginConnectError(const ShowLoginConnectError&) {}
void ZODialogManager::onShowLoginError(const ShowLoginErrorNote&) {}
void ZODialogManager::onShowGenericModal(const ShowGenericModalNote&) {}

}  // namespace Vrn
