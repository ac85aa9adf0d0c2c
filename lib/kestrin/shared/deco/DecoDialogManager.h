#pragma once
// The play space's layer of the dialog manager: the alert of a gift that cannot be collected
// (queued behind the open screens), the lack of funds of the local player's purchases, and the
// shop and inventory operations of the play space's script actions. Abstract; adds no members.

#include <string>

#include "view/DialogManager.h"

namespace Vrn {

struct NotEnoughMoneyNote;
struct ShowGiftFailed;

class DecoDialogManager : public DialogManager {
public:
    // Set-up: the base's, then the gift failure; reset adds the local player's lack of funds.
    void subscribeNotes() override;
    void reset(Player& player) override;

    // Note handlers.
    virtual void onNotEnoughMoney(const NotEnoughMoneyNote& note) = 0;
    virtual void onShowGiftFailed(const ShowGiftFailed& note);

    // The game's shop and inventory screens.
    virtual void showBoosterPack(const std::string& parameter) = 0;
    virtual void showInventory() = 0;
    virtual void showShopTab(const std::string& parameter) = 0;
    virtual void showShopItem(const std::string& parameter) = 0;
    virtual void buyNow(const std::string& parameter) = 0;
};

}  // namespace Vrn
