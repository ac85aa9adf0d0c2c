#pragma once
// The engine's native script functions of the purchase, wallet and inventory questions and of
// the text helpers, for the registration in KestrinLuaBindings. Each takes the script state,
// pushes exactly one result and returns 1 (see LuaCallFrame).

#include <string_view>

#include <lua.hpp>

#include "view/LuaCallFrame.h"

namespace Vrn::KestrinLuaBindings {

// The source name of the engine functions' reports.
inline constexpr std::string_view kSource = LuaCallFrame::kEngineSource;

// Purchases, wallet and inventory.
int a_isPayer(lua_State* L);
int a_currencyBought(lua_State* L);
int a_viewedOfferWallInLastDays(lua_State* L);
int a_acceptedOfferInLastDays(lua_State* L);
int a_getNumIapCompleted(lua_State* L);
int a_isBoosterPackExpired(lua_State* L);
int a_daysSinceLastIap(lua_State* L);
int a_lastPurchasePrice(lua_State* L);
int a_lastPurchaseType(lua_State* L);
int a_totalPurchasePrice(lua_State* L);
int a_totalPurchaseCount(lua_State* L);
int a_inventoryItemWithId(lua_State* L);
int a_walletSize(lua_State* L);
int a_getLocalPriceDescription(lua_State* L);
int a_totalUscPurchased(lua_State* L);

// Texts.
int a_formatNumber(lua_State* L);
int a_textFieldString(lua_State* L);
int a_stringToInt(lua_State* L);
int a_localString(lua_State* L);

}  // namespace Vrn::KestrinLuaBindings
