#include "Price.h"

#include <cmath>

#include "LootFactory.h"
#include "PriceUtils.h"
#include "ZOCurrencies.h"
#include "common/DLog.h"
#include "common/JsonMap.h"

namespace Vrn {

Price::LootPrice& Price::LootPrice::operator+=(const LootPrice& other)
{
    if (lootId != other.lootId) VRN_FAIL("Invalid operation += on mismatching Price::LootPrice.");
    amount += other.amount;
    premiumCost = -1;
    return *this;
}

int64_t Price::LootPrice::getPremiumCost() const
{
    if (premiumCost == -1) premiumCost = lootBuyPrice(lootId, amount);
    return premiumCost;
}

void Price::initFromJson(const JsonMap& record)
{
    m_priceId = record.getStringOr("priceId", m_priceId);
    m_lootInstantBuyCost = record.getInt64Or("lootInstantBuyCost", -1);
    if (record.getType("buyNowCostOverride") == JsonValueType::Object) {
        const JsonMap bounds = record.getMap("buyNowCostOverride");
        m_buyNowCostOverride.min = bounds.getInt64Or("min", std::numeric_limits<int64_t>::min());
        m_buyNowCostOverride.max = bounds.getInt64Or("max", std::numeric_limits<int64_t>::max());
    }
    readCurrencies(record, "currencyName", "currencyAmount");
    readLoot(record, "lootId", "lootAmount");
    m_canBypassWithPremium = record.getBoolOr("canBypassWithPremium", true);
    m_energy = record.getInt64Or("energy", m_energy);
}

void Price::readCurrencies(const JsonMap& record, const std::string& namesKey, const std::string& amountsKey)
{
    const std::vector<std::string> names = record.getStringList(namesKey);
    const std::vector<int64_t> amounts = record.getInt64List(amountsKey);
    if (names.size() != amounts.size())
        VRN_FAIL("Price '%s' has mismatching currency types and amounts", m_priceId.c_str());
    for (std::size_t i = 0; i < names.size(); ++i) m_walletPrice.addAmount(names[i], amounts[i]);
}

void Price::readLoot(const JsonMap& record, const std::string& idsKey, const std::string& amountsKey)
{
    const std::vector<std::string> ids = record.getStringList(idsKey);
    const std::vector<int64_t> amounts = record.getInt64List(amountsKey);
    if (ids.size() != amounts.size()) VRN_FAIL("Price '%s' has mismatching loot ids and amounts", m_priceId.c_str());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        for (const LootPrice& entry : m_lootItems)
            if (entry.lootId == ids[i]) VRN_FAIL("price has too many %s", ids[i].c_str());
        const int64_t cost = record.getInt64Or("lootInstantBuy" + std::to_string(i), -1);
        m_lootItems.push_back(LootPrice{ids[i], amounts[i], cost});
    }
}

Price& Price::operator+=(const Price& other)
{
    if (!other.m_priceId.empty()) m_priceId += ":" + other.m_priceId;
    m_walletPrice += other.m_walletPrice;
    m_energy += other.m_energy;
    for (const LootPrice& entry : other.m_lootItems) {
        bool merged = false;
        for (LootPrice& own : m_lootItems) {
            if (own.lootId != entry.lootId) continue;
            own += entry;
            merged = true;
            break;
        }
        if (!merged) m_lootItems.push_back(entry);
    }
    m_lootInstantBuyCost = -1;
    return *this;
}

void Price::addLoot(const std::string& lootId, int64_t amount, int64_t premiumCost, bool addToInstantBuyCost)
{
    if (premiumCost >= 0 && addToInstantBuyCost) {
        if (m_lootInstantBuyCost == -1) m_lootInstantBuyCost = getPremiumEquivalent(false);
        m_lootInstantBuyCost += premiumCost;
    }
    m_lootItems.push_back(LootPrice{lootId, amount, premiumCost});
}

int64_t Price::getPremiumEquivalent(bool includeCurrencies) const
{
    int64_t total = m_lootInstantBuyCost;
    if (total == -1) {
        total = 0;
        for (const LootPrice& entry : m_lootItems) total += entry.getPremiumCost();
    }
    if (includeCurrencies) total += walletPremiumEquivalent(m_walletPrice);
    return total;
}

int64_t Price::getLootShortfallCost(const std::map<std::string, int64_t>& missing) const
{
    double missingWorth = 0.0;
    int64_t fullWorth = 0;
    for (const LootPrice& entry : m_lootItems) {
        const auto it = missing.find(entry.lootId);
        const int64_t count = it == missing.end() ? 0 : it->second;
        const int64_t worth = entry.getPremiumCost();
        fullWorth += worth;
        // An entry of no items has no unit worth (and nothing can be missing of it).
        if (entry.amount != 0)
            missingWorth += static_cast<double>(count) * (static_cast<double>(worth) / static_cast<double>(entry.amount));
    }
    const int64_t lootWorth = getPremiumEquivalent(false);
    if (fullWorth == 0 || lootWorth == 0) return 0;
    return static_cast<int64_t>(
        std::ceil(missingWorth / static_cast<double>(fullWorth) * static_cast<double>(lootWorth)));
}

int64_t Price::getLootPremiumCost(const std::string& lootId) const
{
    for (const LootPrice& entry : m_lootItems)
        if (entry.lootId == lootId) return entry.getPremiumCost();
    return 0;
}

int64_t Price::getCurrencyPremiumCost(const std::string& currencyType) const
{
    const int64_t amount = m_walletPrice.getAmount(currencyType);
    return amount <= 0 ? 0 : ZOCurrencies::premiumEquivalent(currencyType, amount);
}

int64_t Price::getCurrencyAmount(const std::string& currencyType) const
{
    return m_walletPrice.getAmount(currencyType);
}

int64_t Price::amountOf(const std::string& lootId) const
{
    for (const LootPrice& entry : m_lootItems)
        if (entry.lootId == lootId) return entry.amount;
    return 0;
}

const LootItem* Price::getLootItem(int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_lootItems.size()) VRN_FAIL("invalid lootindex");
    return LootFactory::instance().getConfig(m_lootItems[static_cast<std::size_t>(index)].lootId);
}

std::map<std::string, int64_t> Price::lootCounts() const
{
    std::map<std::string, int64_t> counts;
    for (const LootPrice& entry : m_lootItems) counts.emplace(entry.lootId, entry.amount);
    if (counts.size() != m_lootItems.size()) VRN_FAIL("Loot %s has duplicate items", m_priceId.c_str());
    return counts;
}

}  // namespace Vrn
