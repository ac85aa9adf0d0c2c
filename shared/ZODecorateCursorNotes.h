#pragma once
// Notes of move mode: the screens a cancelled placement reopens and the stored-item signal.

#include <string>

namespace Vrn {

// Opens the shop again; an empty name opens it where it was.
struct ShowShopNote {
    std::string name;
};

// Opens the inventory again (a cancelled placement from the inventory).
struct ShowInventoryNote {};

// A placeable went from the campus into the inventory through move mode.
struct ZOItemStoredInventoryNote {
    std::string itemId;
};

}  // namespace Vrn
