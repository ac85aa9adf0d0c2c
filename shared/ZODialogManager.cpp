#include "ZODialogManager.h"

#include "Campus.h"
#include "DialogNoteTypes.h"
#include "GameLogicParameters.h"
#include "HUDDialogue.h"
#include "HintContextInterface.h"
#include "HintContextModal.h"
#include "HintContextParams.h"
#include "HudController.h"
#include "PlayLog.h"
#include "ZODialogManagerModals.h"
#include "ZOPlayer.h"
#include "common/Notif/NC.h"
#include "model/Player.h"
#include "model/Wallet.h"
#include "view/View.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

PendingScreenVC::PendingScreenVC(std::string className, std::vector<std::string> arguments)
    : m_className(std::move(className)), m_arguments(std::move(arguments))
{
    setName(m_className);
}

namespace detail {

void pushModal(std::shared_ptr<ViewController> modal)
{
    ViewControllerManager::getInstance().pushViewController(std::move(modal), false);
}

void queueModal(std::shared_ptr<ViewController> modal, bool atFront)
{
    ViewControllerManager::getInstance().queueViewController(std::move(modal), atFront);
}

}  // namespace detail

ZODialogManager::ZODialogManager() = default;
ZODialogManager::~ZODialogManager() = default;

template <class Note>
void ZODialogManager::subscribeNote(void (ZODialogManager::*handler)(const Note&))
{
    Notif::NC<Notif::Generic>::instance().subscribe<Note>(LifetimeCallback<void(const Note&)>(handler, *this));
}

void ZODialogManager::reset(Player& player)
{
    DecoDialogManager::reset(player);
#define VRN_SUBSCRIBE_DIALOG_NOTE(Note, handler) subscribeNote<Note>(&ZODialogManager::handler);
    VRN_ZO_DIALOG_NOTES(VRN_SUBSCRIBE_DIALOG_NOTE)
#undef VRN_SUBSCRIBE_DIALOG_NOTE
}

void ZODialogManager::clearModalTable() { m_modalTable.clear(); }

// The goals start no completion slide show; the game's goal screens come from elsewhere.
void ZODialogManager::onGoalComplete(const GoalComplete&) {}
void ZODialogManager::onGoalStarted(const GoalStartedNote&) {}
void ZODialogManager::showBoosterPack(const std::string&) {}

void ZODialogManager::onPlayerLevelChanged(const PlayerLevelChangedNote& note)
{
    detail::pushModal(detail::pendingScreen("Vrn::PlayerLevelUpModal", note.player));
}

void ZODialogManager::showPremiumCurrency(const std::string& reason)
{
    detail::pushModal(detail::pendingScreen("Vrn::PurchaseController", std::string("premium"), reason));
}

void ZODialogManager::showRegularCurrency(const std::string& reason)
{
    detail::pushModal(detail::pendingScreen("Vrn::PurchaseController", std::string("regular"), reason));
}

void ZODialogManager::onNotEnoughMoney(const NotEnoughMoneyNote& note)
{
    static const WalletPrice nothing;
    const WalletPrice& missing = note.walletResult ? note.walletResult->missing : nothing;
    const int64_t premium = missing.getAmount("premium");
    const int64_t regular = missing.getAmount("regular");
    const std::function<void(bool)> callback = note.callback ? *note.callback : std::function<void(bool)>();
    if (premium <= 0 && regular < 1) {
        if (callback) callback(false);
    } else {
        detail::pushModal(detail::pendingScreen("Vrn::PurchaseController", missing, callback, true,
                                                std::string("notEnoughModal"), std::string()));
    }
    const GameLogicParameters& tuning = GameLogicParameters::instance();
    const bool withOffer = (tuning.showNotEnoughPremiumWithOffer && premium >= 1) ||
                           (tuning.showNotEnoughCoinsWithOffer && regular >= 1);
    detail::pushModal(detail::pendingScreen(withOffer ? "Vrn::NotEnoughMoneyModalWithOffer" : "Vrn::NotEnoughMoneyModal",
                                            note.walletResult, callback));
}

void ZODialogManager::showInventory()
{
    if (const auto hud = HudController::current()) hud->showInventory(std::string());
}

void ZODialogManager::showShopTab(const std::string& parameter)
{
    if (const auto hud = HudController::current()) hud->showShopTab(parameter);
}

void ZODialogManager::showShopItem(const std::string& parameter)
{
    if (const auto hud = HudController::current()) hud->showShopItem(parameter);
}

void ZODialogManager::buyNow(const std::string& parameter) { showShopItem(parameter); }

namespace detail {

void showHUDDialog(const HintContextParams& params, bool forceModal)
{
    const std::shared_ptr<ViewController> root = ViewControllerManager::getInstance().getBackgroundViewController();
    if (!root) return;
    auto show = [root, forceModal, &params] {
        auto* host = dynamic_cast<HintContextInterface*>(root.get());
        if (!forceModal && host && root->getView() && root->getView()->isVisible()) {
            host->showHintContext(params);
            return;
        }
        auto modal = std::make_shared<HintContextModal>();
        modal->showHintContext(params);
        pushModal(std::move(modal));
    };
    if (!params.m_dialogue || !params.m_dialogue->m_showOnce) {
        show();
        return;
    }
    ZOPlayer* player = ZOPlayer::local();
    Campus* campus = player ? player->currentCampusOrNull() : nullptr;
    if (!campus) {
        show();
        return;
    }
    campus->playLog().addRecordOnce("OneTimeHudDialogue", params.m_dialogue->m_id, show);
}

}  // namespace detail

}  // namespace Vrn
