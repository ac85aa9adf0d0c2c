// The handlers of HUD dialogue, quests, resources, visits and login.

#include <memory>
#include <string>

#include "DialogNoteTypes.h"
#include "HintContextInterface.h"
#include "HintContextModal.h"
#include "HintContextParams.h"
#include "ZODialogManager.h"
#include "ZODialogManagerModals.h"
#include "ZOGenericModal.h"
#include "biz/LoginError.h"
#include "common/Localization/LocalDataManager.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

namespace {

// A sign-in failure: the localised login error title over the message, one OK button.
void showLoginError(const std::string& message)
{
    detail::pushModal(detail::adoptModal<ZOGenericModal, ViewController>(
        LocalDataManager::getInstance().localize("ENGINE_LOGIN_ERROR_TITLE"), message, ZOGenericModal::kStyleSingle,
        std::string("LoginErrorModal")));
}

}  // namespace

void ZODialogManager::onShowHUDDialogue(const ShowHUDDialogueNote& note)
{
    detail::showHUDDialog(HintContextParams(note), note.isModal);
}

void ZODialogManager::onShowTimedHUDDialogue(const ShowTimedHUDDialogueNote& note)
{
    detail::showHUDDialog(HintContextParams(note), note.isModal);
}

void ZODialogManager::onHideHUDDialogue(const HideHUDDialogueNote& note)
{
    ViewControllerManager& screens = ViewControllerManager::getInstance();
    if (HintContextModal* modal = screens.firstViewControllerOfType<HintContextModal>())
        screens.removeViewController(modal);
    const std::shared_ptr<ViewController> root = screens.getBackgroundViewController();
    if (auto* host = dynamic_cast<HintContextInterface*>(root.get())) host->hideHintContext(note.dialogueId);
}

void ZODialogManager::onShowProceduralMissions(const ShowProceduralMissionsNote&)
{
    detail::pushModal(detail::pendingScreen("Vrn::QuestManagerVC"));
}

void ZODialogManager::onShowGoalInfo(const ShowGoalInfoNote&)
{
    detail::pushModal(detail::pendingScreen("Vrn::QuestManagerVC"));
}

void ZODialogManager::onShowVoucherPurchase(const ShowVoucherPurchaseNote&)
{
    detail::queueModal(detail::pendingScreen("Vrn::VoucherPurchaseVC"));
}

void ZODialogManager::onNotEnoughResources(const NotEnoughResourcesNote& note)
{
    detail::pushModal(detail::pendingScreen("Vrn::NotEnoughResourcesViewController", note.result, note.tracking,
                                            note.callback, note.controller, note.flag));
}

void ZODialogManager::onShowSocialTransition(const ShowSocialTransitionNote& note)
{
    ViewControllerManager::getInstance().closeAll();
    detail::pushModal(detail::pendingScreen("Vrn::VisitViewController", note.step));
}

void ZODialogManager::onShowLoginConnectError(const ShowLoginConnectError& note)
{
    showLoginError(loginErrorMessage(*note.error));
}

void ZODialogManager::onShowLoginError(const ShowLoginErrorNote& note)
{
    showLoginError(note.message);
}

void ZODialogManager::onShowGenericModal(const ShowGenericModalNote& note)
{
    detail::pushModal(detail::adoptModal<ZOGenericModal, ViewController>(
        std::string(), note.message, ZOGenericModal::kStyleSingle, std::string("ConfigConfirm")));
}

}  // namespace Vrn
