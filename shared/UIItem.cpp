#include "UIItem.h"

#include <algorithm>

#include "GameLogicParameters.h"
#include "LootItem.h"
#include "Price.h"
#include "model/WalletPrice.h"

namespace Vrn::UI {

bool Item::operator<(const Item& other) const
{
    if (type != other.type) return type < other.type;
    if (amount != other.amount) return amount > other.amount;
    return name < other.name;
}

bool isCurrencyType(int32_t type)
{
    switch (type) {
        case 0:
        case 6:
        case 9:
        case 10:
        case 11:
        case 12:
            return true;
        default:
            return false;
    }
}

std::vector<Item> itemsForPrice(const Price& price)
{
    std::vector<Item> items;
    const WalletPrice& currencies = price.getWalletPrice();
    for (const std::string& currency : currencies.getNonZeroTypes()) {
        Item& item = items.emplace_back();
        item.type = Item::kCurrency;
        item.id = currency;
        item.image = GameLogicParameters::instance().assetImageName(currency);
        item.name = currency;
        item.amount = currencies.getAmount(currency);
    }
    for (const Price::LootPrice& loot : price.getLootItems()) {
        Item& item = items.emplace_back();
        item.type = Item::kLoot;
        item.id = loot.lootId;
        item.amount = loot.amount;
        item.name = loot.lootId;
        if (LootItem* record = getLootItem(loot.lootId)) {
            item.image = record->playspaceIcon;
            if (!record->friendlyName.isEmpty()) item.name = record->friendlyName.get();
        }
    }
    std::stable_sort(items.begin(), items.end());
    return items;
}

}  // namespace Vrn::UI
