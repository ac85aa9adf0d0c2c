#pragma once
// The game's dialog manager: one handler per dialog note, subscribed on every reset.

#include "DialogNotes.h"
#include "deco/DecoDialogManager.h"

namespace Vrn {

class ZODialogManager : public DecoDialogManager {
public:
    ZODialogManager();
    ~ZODialogManager() override;

    // The engine manager's reset with the local player (which ends every earlier
    // subscription), then one subscription per dialog note, in the fixed order of
    // VRN_ZO_DIALOG_NOTES.
    void reset(Player& player) override;

    // The engine's hooks; the game's screens behind them come with those screens.
    void onPlayerLevelChanged(const PlayerLevelChangedNote& note) override;
    void onGoalStarted(const GoalStartedNote& note) override;
    void onGoalComplete(const GoalComplete& note) override;
    void showPremiumCurrencyStore(const std::string& parameter) override;
    void showRegularCurrencyStore(const std::string& parameter) override;
    void onNotEnoughMoney(const NotEnoughMoneyNote& note) override;
    void showBoosterPack(const std::string& parameter) override;
    void showInventory() override;
    void showShopTab(const std::string& parameter) override;
    void showShopItem(const std::string& parameter) override;
    void buyNow(const std::string& parameter) override;

protected:
    // One handler per note type; each builds and shows its view.
#define VRN_DECLARE_DIALOG_HANDLER(Note) virtual void onNote(const Note& note);
    VRN_ZO_DIALOG_NOTES(VRN_DECLARE_DIALOG_HANDLER)
#undef VRN_DECLARE_DIALOG_HANDLER

private:
    template <class Note>
    void subscribeNote();
};

}  // namespace Vrn
