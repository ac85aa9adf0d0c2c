#pragma once
// A potion of the heal screens: one record of the table "BattlePotion" (BattlePotionFactory). The
// loot item the player holds, the share of maximum health one potion restores, and the price and
// quantity it is sold in. It shares its loot item and price with their tables. Immutable once
// built.

#include <cstdint>
#include <memory>
#include <string>

namespace Vrn {

class JsonMap;
class LootItem;
class Price;

struct BattlePotion {
    // Resolves the loot item and the price at once: fatal, with the tables' messages, when
    // either id is missing, empty or unknown.
    void initFromJson(const JsonMap& record);

    std::string id;
    std::shared_ptr<const LootItem> lootItem;
    // Fraction of maximum health one potion restores (0.25 a quarter).
    float healPercentage = 0;
    // Potions one purchase gives.
    int64_t purchaseQuantity = 1;
    std::shared_ptr<const Price> price;
};

}  // namespace Vrn
