#include "PriceUtils.h"

#include <cmath>

#include "CharacterActionPricing.h"
#include "GameLogicParameters.h"
#include "LootFactory.h"
#include "PriceFactory.h"
#include "TimedActivity.h"
#include "ValueMappingFactory.h"
#include "ZOCurrencies.h"
#include "ZOPurchaseResult.h"
#include "common/DLog.h"
#include "model/Wallet.h"

namespace Vrn {

WalletPrice makeWalletPrice(int64_t regular, int64_t premium)
{
    WalletPrice price;
    price.setAmount(ZOCurrencies::kRegular, regular);
    price.setAmount(ZOCurrencies::kPremium, premium);
    return price;
}

int64_t fastFinishCostForSeconds(float seconds)
{
    static const std::string mappingId = "FastFinish";
    const float value = ValueMappingFactory::instance().getConfig(mappingId)->evaluate(seconds);
    return static_cast<int64_t>(std::ceil(value));
}

WalletPrice fastFinishPriceForSeconds(float seconds)
{
    return makeWalletPrice(0, fastFinishCostForSeconds(seconds));
}

int64_t walletPremiumEquivalent(const WalletPrice& price)
{
    int64_t total = 0;
    const std::vector<std::string>& types = Wallet::currencyTypes();
    for (std::size_t i = 0; i < types.size() && i < price.size(); ++i)
        if (price.at(i) > 0) total += ZOCurrencies::premiumEquivalent(types[i], price.at(i));
    return total;
}

int64_t lootBuyPrice(const std::string& lootId, int64_t count)
{
    const LootItem* item = LootFactory::instance().getConfig(lootId);
    if (item->buyPriceId.empty()) VRN_FAIL("Empty buyPriceId for Loot %s", lootId.c_str());
    const int64_t premium =
        PriceFactory::instance().getConfig(item->buyPriceId)->getCurrencyAmount(ZOCurrencies::kPremium);
    if (premium <= 0)
        VRN_FAIL("Missing premium in buyPriceId %s for Loot %s", item->buyPriceId.c_str(), lootId.c_str());
    return count * premium;
}

int64_t blockingActionPremiumCost(const std::string& actionId)
{
    const CharacterActionPricing::Quote quote = CharacterActionPricing::get().quote(actionId);
    const bool current = quote.characterAvailable && quote.isCurrentAction;
    const float seconds = current ? quote.secondsLeft : static_cast<float>(quote.effectiveDuration);
    const std::string& priceId = quote.characterAvailable ? quote.buyPriceId : quote.unavailableBuyPriceId;
    const float scale = GameLogicParameters::instance().instantFinishActionPriceScale;
    int64_t cost = static_cast<int64_t>(static_cast<float>(fastFinishCostForSeconds(seconds)) * scale);
    cost += PriceFactory::instance().getConfig(priceId)->getCurrencyAmount(ZOCurrencies::kPremium);
    if (!current && cost < 1) cost = 1;
    return cost;
}

int64_t premiumCostOfPurchaseResult(const ZOPurchaseResult& result)
{
    int64_t cost = walletPremiumEquivalent(result.walletResult.missing);
    cost += result.price.getLootShortfallCost(result.missingLoot);
    for (const std::string& actionId : result.blockingActions) cost += blockingActionPremiumCost(actionId);
    if (cost < result.price.getBuyNowCostMin()) cost = result.price.getBuyNowCostMin();
    if (cost > result.price.getBuyNowCostMax()) cost = result.price.getBuyNowCostMax();
    return cost;
}

WalletPrice scaleByRemainingTime(const WalletPrice& price, const TimedActivity& activity, int64_t minimum)
{
    return price.scaled(minimum, activity.getRemainingFraction());
}

}  // namespace Vrn
