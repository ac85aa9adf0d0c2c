#pragma once
// The cost of anything the player pays for: an amount of each wallet currency, loot items with
// counts, energy, and the rules that turn the loot part into premium currency (a fixed cost of the
// whole loot part, fixed costs per entry, bounds of the buy-now cost). Records of the table
// "Price" (PriceFactory), or built and added together at run time. Each loot entry caches its
// premium worth once known.

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "model/WalletPrice.h"

namespace Vrn {

class JsonMap;
class LootItem;

class Price {
public:
    // One loot entry: amount items of lootId, worth premiumCost premium (-1 until known).
    struct LootPrice {
        std::string lootId;
        int64_t amount = 0;
        mutable int64_t premiumCost = -1;

        // Same id only (fatal otherwise): adds the amount and forgets the cached cost.
        LootPrice& operator+=(const LootPrice& other);
        // The cached cost, else lootBuyPrice of the entry, then cached.
        int64_t getPremiumCost() const;
    };

    // Bounds of the buy-now cost of a shortfall, open by default.
    struct CostBounds {
        int64_t min = std::numeric_limits<int64_t>::min();
        int64_t max = std::numeric_limits<int64_t>::max();
    };

    // Reading: "priceId", "lootInstantBuyCost", "buyNowCostOverride", "currencyName" /
    // "currencyAmount", "lootId" / "lootAmount" (with "lootInstantBuy<n>"),
    // "canBypassWithPremium", "energy". Mismatched lists and a repeated loot id are fatal.
    void initFromJson(const JsonMap& record);
    void readCurrencies(const JsonMap& record, const std::string& namesKey, const std::string& amountsKey);
    void readLoot(const JsonMap& record, const std::string& idsKey, const std::string& amountsKey);

    // Building: adds another price (ids joined "a:b", shared loot entries summed, the fixed loot
    // cost dropped); addLoot appends an entry, optionally adding its cost to the fixed loot cost.
    Price& operator+=(const Price& other);
    void addLoot(const std::string& lootId, int64_t amount, int64_t premiumCost = -1,
                 bool addToInstantBuyCost = false);

    // Worth in premium currency: the loot part (fixed or summed), with the currencies when asked;
    // the cost of the missing loot (id → count missing), scaled to a fixed loot cost.
    int64_t getPremiumEquivalent(bool includeCurrencies) const;
    int64_t getLootShortfallCost(const std::map<std::string, int64_t>& missing) const;
    int64_t getLootPremiumCost(const std::string& lootId) const;
    int64_t getCurrencyPremiumCost(const std::string& currencyType) const;

    // Contents.
    int64_t getCurrencyAmount(const std::string& currencyType) const;
    int64_t amountOf(const std::string& lootId) const;
    // The item record of the entry at the index; fatal "invalid lootindex" outside the list.
    const LootItem* getLootItem(int32_t index) const;
    // Loot id → amount; fatal when two entries share an id.
    std::map<std::string, int64_t> lootCounts() const;

    // Plain access.
    const std::string& getPriceId() const { return m_priceId; }
    void setPriceId(const std::string& id) { m_priceId = id; }
    const WalletPrice& getWalletPrice() const { return m_walletPrice; }
    WalletPrice& getWalletPrice() { return m_walletPrice; }
    const std::vector<LootPrice>& getLootItems() const { return m_lootItems; }
    int64_t getLootInstantBuyCost() const { return m_lootInstantBuyCost; }
    void setLootInstantBuyCost(int64_t cost) { m_lootInstantBuyCost = cost; }
    const CostBounds& getBuyNowCostOverride() const { return m_buyNowCostOverride; }
    int64_t getBuyNowCostMin() const { return m_buyNowCostOverride.min; }
    int64_t getBuyNowCostMax() const { return m_buyNowCostOverride.max; }
    void setBuyNowCostOverride(int64_t min, int64_t max) { m_buyNowCostOverride = {min, max}; }
    int64_t getEnergy() const { return m_energy; }
    void setEnergy(int64_t energy) { m_energy = energy; }
    bool canBypassWithPremium() const { return m_canBypassWithPremium; }
    void setCanBypassWithPremium(bool can) { m_canBypassWithPremium = can; }

private:
    std::string m_priceId;
    WalletPrice m_walletPrice;
    std::vector<LootPrice> m_lootItems;
    int64_t m_lootInstantBuyCost = -1;
    CostBounds m_buyNowCostOverride;
    int64_t m_energy = 0;
    bool m_canBypassWithPremium = true;
};

}  // namespace Vrn
