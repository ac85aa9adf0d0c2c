#pragma once
// The items of a price as item screens list them: a type number, an id, an image, a display name
// and an amount. Type 0 is a currency (its id the currency type), 17 a loot item (its id the
// loot id). Ordered by type, then amount (largest first), then display name.

#include <cstdint>
#include <string>
#include <vector>

namespace Vrn {
class Price;
}

namespace Vrn::UI {

struct Item {
    static constexpr int32_t kCurrency = 0;
    static constexpr int32_t kLoot = 17;

    int32_t type = kCurrency;
    std::string id;
    std::string image;
    std::string name;
    int64_t amount = 0;

    bool operator<(const Item& other) const;
};

// Whether items of the type are counted in the wallet.
bool isCurrencyType(int32_t type);

// The non-zero currencies, then the loot entries, in item order.
std::vector<Item> itemsForPrice(const Price& price);

}  // namespace Vrn::UI
