#include "ZODialogManager.h"

#include "common/Notif/NC.h"

namespace Vrn {

ZODialogManager::ZODialogManager() = default;
ZODialogManager::~ZODialogManager() = default;

template <class Note>
void ZODialogManager::subscribeNote()
{
    void (ZODialogManager::*handler)(const Note&) = &ZODialogManager::onNote;
    Notif::NC<Notif::Generic>::instance().subscribe<Note>(LifetimeCallback<void(const Note&)>(handler, *this));
}

void ZODialogManager::reset(Player& player)
{
    DecoDialogManager::reset(player);
#define VRN_SUBSCRIBE_DIALOG_NOTE(Note) subscribeNote<Note>();
    VRN_ZO_DIALOG_NOTES(VRN_SUBSCRIBE_DIALOG_NOTE)
#undef VRN_SUBSCRIBE_DIALOG_NOTE
}

// The game's goals start no completion slide show.
void ZODialogManager::onGoalComplete(const GoalComplete&) {}
void ZODialogManager::onGoalStarted(const GoalStartedNote&) {}
void ZODialogManager::onPlayerLevelChanged(const PlayerLevelChangedNote&) {}
void ZODialogManager::showPremiumCurrencyStore(const std::string&) {}
void ZODialogManager::showRegularCurrencyStore(const std::string&) {}
void ZODialogManager::onNotEnoughMoney(const NotEnoughMoneyNote&) {}
void ZODialogManager::showBoosterPack(const std::string&) {}
void ZODialogManager::showInventory() {}
void ZODialogManager::showShopTab(const std::string&) {}
void ZODialogManager::showShopItem(const std::string&) {}
void ZODialogManager::buyNow(const std::string&) {}

// The handlers show nothing yet: the modals, popups and HUD views they open come with their
// screens.
#define VRN_DEFINE_DIALOG_HANDLER(Note) \
    void ZODialogManager::onNote(const Note&) {}
VRN_ZO_DIALOG_NOTES(VRN_DEFINE_DIALOG_HANDLER)
#undef VRN_DEFINE_DIALOG_HANDLER

}  // namespace Vrn
