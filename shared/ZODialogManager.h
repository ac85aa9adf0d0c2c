#pragma once
// The game's dialog manager: one handler per dialog note, subscribed on every reset, each making
// its modal under a shared pointer and pushing or queueing it on the view-controller manager.

#include <map>
#include <string>

#include "DialogNotes.h"
#include "deco/DecoDialogManager.h"
#include "math/Vec2.h"

namespace Vrn {

struct HintContextParams;

class ZODialogManager : public DecoDialogManager {
public:
    ZODialogManager();
    ~ZODialogManager() override;

    // The deco reset with the loaded player (which ends every earlier subscription of the
    // manager), then one subscription per dialog note, in the order of VRN_ZO_DIALOG_NOTES.
    void reset(Player& player) override;

    // The engine's hooks.
    void onPlayerLevelChanged(const PlayerLevelChangedNote& note) override;
    void onGoalStarted(const GoalStartedNote& note) override;
    void onGoalComplete(const GoalComplete& note) override;
    void showPremiumCurrency(const std::string& reason) override;
    void showRegularCurrency(const std::string& reason) override;
    void onNotEnoughMoney(const NotEnoughMoneyNote& note) override;
    void showBoosterPack(const std::string& parameter) override;
    void showInventory() override;
    void showShopTab(const std::string& parameter) override;
    void showShopItem(const std::string& parameter) override;
    void buyNow(const std::string& parameter) override;

    // Empties the table of modal styles (kept for a later modal-style feature; nothing reads it).
    void clearModalTable();

protected:
    // One handler per note type; each builds and shows its view. Virtual so that a subclass can
    // watch the deliveries.
#define VRN_DECLARE_DIALOG_HANDLER(Note, handler) virtual void handler(const Note& note);
    VRN_ZO_DIALOG_NOTES(VRN_DECLARE_DIALOG_HANDLER)
#undef VRN_DECLARE_DIALOG_HANDLER

private:
    struct ModalStyle {
        std::string name = "DefaultModal";
        std::string image = "invisible.png";
        std::string first;
        std::string second;
        bool enabled = true;
        sg::Vec2 offset;
    };

    template <class Note>
    void subscribeNote(void (ZODialogManager::*handler)(const Note&));

    ModalStyle m_defaultModalStyle;
    std::map<std::string, ModalStyle> m_modalTable;
};

namespace detail {
// Shows a HUD dialogue in place in the root controller when it is a visible hint-context host and
// the request is not forced, else in a pushed HintContextModal; a "showOnce" dialogue only the
// first time on the current campus.
void showHUDDialog(const HintContextParams& params, bool forceModal);
}  // namespace detail

}  // namespace Vrn
