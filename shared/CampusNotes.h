#pragma once
// Notes a campus posts about its entities.

namespace Vrn {

// Nothing is selected on the campus any more.
struct EntityDeselectedNote {};

// A placeable was bought or taken out of the inventory onto the campus.
struct EntityBoughtNote {
    bool bought = false;
};

// A building bought through the shop (or its upgrade) was paid for.
struct ShopItemPurchasedNote {};

}  // namespace Vrn
