// The engine's script functions over what the player bought and holds: purchase records, the
// offer wall, the wallet, inventory counts, booster packs and the store's local prices. Without
// a current player they answer as for a player who never bought anything.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/DevicePlatform.h"
#include "core/EngineController.h"
#include "model/Player.h"
#include "model/Wallet.h"
#include "view/KestrinLuaFunctions.h"

namespace Vrn::KestrinLuaBindings {

namespace {

using namespace LuaCallFrame;

int64_t serverTime()
{
    return EngineController::getInstance().getCurrentTime();
}

// Every argument as an offer type; one that has no text names the empty type.
std::set<std::string> collectTextArguments(lua_State* L)
{
    std::set<std::string> types;
    const int n = lua_gettop(L);
    for (int i = 1; i <= n; ++i) types.insert(text(L, i));
    return types;
}

// The time was set and the server time is before it plus the whole days.
bool withinDays(int64_t time, lua_State* L)
{
    if (time == 0) return false;
    const __int128 end = static_cast<__int128>(time) + static_cast<__int128>(wholeNumber(L, 1)) * 86400;
    return serverTime() < end;
}

}  // namespace

int a_isPayer(lua_State* L)
{
    reportCount(L, kSource, "isPayer", 0);
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    return pushBoolean(L, player && player->isPayer());
}

int a_currencyBought(lua_State* L)
{
    reportCount(L, kSource, "currencyBought", 1);
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    if (!player) return pushNumber(L, 0);
    const long long mapping = wholeNumber(L, 1);
    const bool inRange = mapping >= INT32_MIN && mapping <= INT32_MAX;
    const std::string type = inRange ? Wallet::getCurrencyTypes().getTypeForMapping(int32_t(mapping)) : std::string();
    // An unknown mapping number is fatal in the wallet (the evaluation fails).
    return pushNumber(L, static_cast<double>(player->getWallet().bought().getAmount(type, true)));
}

int a_viewedOfferWallInLastDays(lua_State* L)
{
    reportCount(L, kSource, "viewedOfferWallInLastDays", 1);
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    return pushBoolean(L, player && withinDays(player->getOfferWallLastViewed(), L));
}

int a_acceptedOfferInLastDays(lua_State* L)
{
    reportCount(L, kSource, "acceptedOfferInLastDays", 1);
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    return pushBoolean(L, player && withinDays(player->lastOfferAcceptedTime(), L));
}

int a_getNumIapCompleted(lua_State* L)
{
    if (!expectCount(L, kSource, "getNumIapCompleted", 1)) return 1;
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    if (!player) return pushNumber(L, 0);
    // The records of the offer: one per offer, however often it was bought.
    const std::string offer = text(L, 1);
    int records = 0;
    for (const IapRecord& record : player->getIapHistory())
        if (record.internalId == offer) ++records;
    return pushNumber(L, records);
}

int a_isBoosterPackExpired(lua_State* L)
{
    if (!expectCount(L, kSource, "isBoosterPackExpired", 1)) return 1;
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    return pushBoolean(L, player && player->isBoosterPackExpired(text(L, 1)));
}

int a_daysSinceLastIap(lua_State* L)
{
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    // No matching purchase counts from the epoch of the server clock.
    const int64_t last = player ? player->lastIapTime(collectTextArguments(L)) : 0;
    return pushNumber(L, static_cast<double>((serverTime() - last) / 86400));
}

int a_lastPurchasePrice(lua_State* L)
{
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    return pushNumber(L, player ? player->lastPurchasePrice(collectTextArguments(L)) : 0.0);
}

int a_lastPurchaseType(lua_State* L)
{
    reportCount(L, kSource, "lastPurchaseType", 0);
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    return pushText(L, player ? player->lastPurchaseType() : std::string());
}

int a_totalPurchasePrice(lua_State* L)
{
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    return pushNumber(L, player ? player->totalPurchasePrice(collectTextArguments(L)) : 0.0);
}

int a_totalPurchaseCount(lua_State* L)
{
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    return pushNumber(L, player ? static_cast<double>(player->totalPurchaseCount(collectTextArguments(L))) : 0.0);
}

int a_inventoryItemWithId(lua_State* L)
{
    if (!expectCount(L, kSource, "inventoryItemWithId", 2)) return 1;
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    if (!player) return pushNumber(L, 0);
    return pushNumber(L, static_cast<double>(player->inventoryCount(text(L, 1), text(L, 2))));
}

int a_walletSize(lua_State* L)
{
    if (!expectCount(L, kSource, "walletSize", 1)) return 1;
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    if (!player) return pushNumber(L, 0);
    // An unregistered currency type holds nothing.
    return pushNumber(L, static_cast<double>(player->getWallet().getBalance().getAmount(text(L, 1), false)));
}

int a_getLocalPriceDescription(lua_State* L)
{
    reportCount(L, kSource, "getLocalPriceDescription", 1);
    return pushText(L, PlatformIap::getLocalPriceDescription(text(L, 1)));
}

int a_totalUscPurchased(lua_State* L)
{
    reportCount(L, kSource, "totalUscPurchased", 0);
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    int64_t total = 0;
    if (player)
        for (int64_t amount : player->getWallet().boughtWorth().amounts()) total += amount;
    return pushNumber(L, static_cast<double>(total));
}

}  // namespace Vrn::KestrinLuaBindings
