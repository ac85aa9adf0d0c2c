#include "XPExchangeItem.h"

#include "XPExchangeRateClass.h"
#include "XPExchangeRateFactory.h"

namespace Vrn {

std::vector<XPExchangeItem> XPExchangeItem::listFor(const XPExchangeRateClass& xpClass, const LootCount& count)
{
    std::vector<XPExchangeItem> items;
    auto& rates = XPExchangeRateFactory::instance();
    for (const std::string& lootId : rates.getIds()) {
        const XPExchangeRate* rate = rates.getConfig(lootId);
        const bool listed = xpClass.itemList().count(rate->lootId()) > 0;
        if (!listed && !xpClass.canUseAllItems()) continue;
        const float bonus = listed && xpClass.canUseAllItems() ? xpClass.bonusAmount() : 0.0f;
        // Truncated toward zero, computed in single precision.
        const float value = (bonus + 1.0f) * float(rate->baseXp());
        items.push_back({rate, count(rate->lootId()), bonus, int64_t(value)});
    }
    return items;
}

int64_t XPExchangeItem::totalXp(const std::vector<XPExchangeItem>& items)
{
    int64_t total = 0;
    for (const XPExchangeItem& item : items) total += item.count * item.xpPerItem;
    return total;
}

}  // namespace Vrn
