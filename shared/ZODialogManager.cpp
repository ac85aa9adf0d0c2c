#include "ZODialogManager.h"

#include "DialogNoteTypes.h"
#include "ZODialogManagerModals.h"
#include "common/Notif/NC.h"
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

// The game's goals start no completion slide show.
void ZODialogManager::onGoalComplete(const GoalComplete&) {}
void ZODialogManager::onGoalStarted(const GoalStartedNote&) {}
void ZODialogManager::onPlayerLevelChanged(const PlayerLevelChangedNote&) {}
void ZODialogManager::showPremiumCurrency(const std::string&) {}
void ZODialogManager::showRegularCurrency(const std::string&) {}
void ZODialogManager::onNotEnoughMoney(const NotEnoughMoneyNote&) {}
void ZODialogManager::showBoosterPack(const std::string&) {}
void ZODialogManager::showInventory() {}
void ZODialogManager::showShopTab(const std::string&) {}
void ZODialogManager::showShopItem(const std::string&) {}
void ZODialogManager::buyNow(const std::string&) {}

}  // namespace Vrn
