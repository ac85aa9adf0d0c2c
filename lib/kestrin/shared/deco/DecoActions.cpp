#include "deco/DecoActions.h"

#include <functional>
#include <memory>
#include <string>

#include "common/DLog.h"
#include "core/ActionPerformer.h"
#include "core/GameInterface.h"
#include "deco/DecoDialogManager.h"
#include "deco/Space.h"
#include "model/Player.h"

namespace Vrn::DecoActions {

namespace {

// The game's dialog manager, fetched at each call; null (with an error) when the game has none of
// the play space's kind.
DecoDialogManager* dialogManager(const char* action)
{
    auto* manager = GameInterface::hasInstance()
                        ? dynamic_cast<DecoDialogManager*>(GameInterface::getInstance().getDialogManager())
                        : nullptr;
    if (!manager) VRN_LOG_ERROR("No deco dialog manager for the action \"%s\"", action);
    return manager;
}

ActionPerformer::ActionFunction forward(const char* action, void (DecoDialogManager::*operation)(const std::string&))
{
    return [action, operation](const std::string& parameter) {
        if (DecoDialogManager* manager = dialogManager(action)) (manager->*operation)(parameter);
    };
}

// The current player's current space; fatal without a player, null without a space.
Space* currentSpace()
{
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    if (!player) VRN_FAIL("Invalid player");
    return player->getCurrentSpace();
}

// Selects (or taps) the first placeable of the id; the shop shows the item when there is none.
ActionPerformer::ActionFunction selectId(const char* action, bool (Space::*operation)(const std::string&))
{
    return [action, operation](const std::string& id) {
        Space* space = currentSpace();
        if (!space || (space->*operation)(id)) return;
        if (DecoDialogManager* manager = dialogManager(action)) manager->showShopItem(id);
    };
}

ActionPerformer::ActionFunction selectClass(bool (Space::*operation)(const std::string&))
{
    return [operation](const std::string& className) {
        if (Space* space = currentSpace()) (space->*operation)(className);
    };
}

}  // namespace

void registerActions()
{
    ActionPerformer::ActionMap actions;
    actions["showShop"] = forward("showShop", &DecoDialogManager::showShopTab);
    actions["showShopTab"] = forward("showShopTab", &DecoDialogManager::showShopTab);
    actions["showShopItem"] = forward("showShopItem", &DecoDialogManager::showShopItem);
    actions["showInventory"] = [](const std::string&) {
        if (DecoDialogManager* manager = dialogManager("showInventory")) manager->showInventory();
    };
    actions["showBoosterPack"] = forward("showBoosterPack", &DecoDialogManager::showBoosterPack);
    actions["selectPlaceableId"] = selectId("selectPlaceableId", &Space::selectFirstPlaceableWithId);
    actions["selectPlaceableClass"] = selectClass(&Space::selectFirstPlaceableWithClass);
    actions["selectOrCollectPlaceableId"] = selectId("selectOrCollectPlaceableId", &Space::tapFirstPlaceableWithId);
    actions["selectOrCollectPlaceableClass"] = selectClass(&Space::tapFirstPlaceableWithClass);
    actions["buyNow"] = forward("buyNow", &DecoDialogManager::buyNow);
    ActionPerformer::addActions(actions);
}

}  // namespace Vrn::DecoActions
