#pragma once
// Premium figures on time and on what the player lacks: the fast-finish cost of a timer, the
// premium worth of a wallet price, of loot and of a purchase's whole shortfall, and a wallet
// price scaled by the time left of an activity. Stateless; main thread.

#include <cstdint>
#include <string>

#include "model/WalletPrice.h"

namespace Vrn {

class TimedActivity;
struct ZOPurchaseResult;

// A wallet price of that much "regular" and "premium".
WalletPrice makeWalletPrice(int64_t regular, int64_t premium);

// Fast finish: the ceiling of the "FastFinish" value mapping at the seconds left, and that much
// premium as a wallet price.
int64_t fastFinishCostForSeconds(float seconds);
WalletPrice fastFinishPriceForSeconds(float seconds);

// Worth: each positive amount converted by the currency catalogue; count items of a loot item at
// the premium amount of its "buyPriceId" price (fatal when it has none).
int64_t walletPremiumEquivalent(const WalletPrice& price);
int64_t lootBuyPrice(const std::string& lootId, int64_t count);

// Shortfall: the cost of having a character action done now, at least 1 unless its character is
// already on it; and the whole shortfall of a purchase (currencies, loot, blocking actions),
// within the price's buy-now bounds.
int64_t blockingActionPremiumCost(const std::string& actionId);
int64_t premiumCostOfPurchaseResult(const ZOPurchaseResult& result);

// Each non-zero amount scaled by the activity's remaining share, halves rounded up, at least
// minimum.
WalletPrice scaleByRemainingTime(const WalletPrice& price, const TimedActivity& activity, int64_t minimum);

}  // namespace Vrn
