#include "BattlePotion.h"

#include "LootFactory.h"
#include "LootItem.h"
#include "Price.h"
#include "PriceFactory.h"
#include "common/JsonMap.h"

namespace Vrn {

void BattlePotion::initFromJson(const JsonMap& record)
{
    id = record.getStringOr("id", id);
    lootItem = LootFactory::instance().getShared(record.getString("lootId"));
    healPercentage = record.getFloatOr("healPercentage", 0);
    purchaseQuantity = record.getInt64Or("purchaseQuantity", 1);
    price = PriceFactory::instance().getShared(record.getString("priceId"));
}

}  // namespace Vrn
