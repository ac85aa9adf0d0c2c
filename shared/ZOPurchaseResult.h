#pragma once
// The test of a price against the player: a copy of the price, the wallet's spend test of its
// currencies, the loot the player lacks (id → missing count), the character actions the purchase
// waits for, and the verdict. Filled by the player's price evaluation; read by the shortfall
// screens and the buy-now cost.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Price.h"
#include "model/Wallet.h"

namespace Vrn {

struct ZOPurchaseResult {
    Price price;
    Wallet::canSpendResult walletResult;
    std::map<std::string, int64_t> missingLoot;
    std::vector<std::string> blockingActions;
    bool success = false;
    bool canBypassWithPremium = true;
};

}  // namespace Vrn
