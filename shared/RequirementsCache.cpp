#include "RequirementsCache.h"

#include <map>
#include <string>

#include "LootFactory.h"
#include "Price.h"
#include "ZOCurrencies.h"
#include "ZOPlayerServices.h"

namespace Vrn {

const LootItem* RequirementsCache::Entry::lootItem() const
{
    return LootFactory::instance().getConfig(lootId);
}

void RequirementsCache::refresh()
{
    m_entries.clear();
    const ZOPlayerServices* player = ZOPlayerServices::local();
    if (!m_price || !player) return;
    for (const Price::LootPrice& loot : m_price->getLootItems()) {
        LootFactory::instance().getConfig(loot.lootId);  // an id the loot table lacks is fatal here
        m_entries.push_back(Entry{loot.lootId, loot.amount, player->numPlaceablesWithId(loot.lootId)});
    }
}

WalletPrice RequirementsCache::getMissingPremiumCost() const
{
    WalletPrice cost;
    if (!m_price) return cost;
    std::map<std::string, int64_t> missing;
    for (const Entry& entry : m_entries) {
        const int64_t lacking = entry.needed - entry.owned;
        missing[entry.lootId] = lacking < 0 ? 0 : lacking;
    }
    cost.setAmount(ZOCurrencies::kPremium, m_price->getLootShortfallCost(missing));
    return cost;
}

}  // namespace Vrn
