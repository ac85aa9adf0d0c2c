#include "deco/DecoDialogManager.h"

#include "2d/Node.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "model/Player.h"
#include "view/ViewController.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

void DecoDialogManager::subscribeNotes()
{
    DialogManager::subscribeNotes();
    Notif::NC<Notif::Generic>::instance().subscribe<ShowGiftFailed>(
        LifetimeCallback<void(const ShowGiftFailed&)>(&DecoDialogManager::onShowGiftFailed, *this));
}

void DecoDialogManager::reset(Player& player)
{
    DialogManager::reset(player);
    Notif::NC<Notif::Generic>::instance().subscribeFiltered<NotEnoughMoneyNote>(
        LifetimeCallback<void(const NotEnoughMoneyNote&)>(&DecoDialogManager::onNotEnoughMoney, *this), player);
}

void DecoDialogManager::onShowGiftFailed(const ShowGiftFailed& note)
{
    if (note.text.empty()) return;
    std::shared_ptr<ViewController> alert = createGenericModal(
        LocalDataManager::getInstance().localize("ENGINE_GIFT_NOT_COLLECTED"), note.text, nullptr, true);
    if (alert) ViewControllerManager::getInstance().queueViewController(std::move(alert), false);
}

}  // namespace Vrn
