#pragma once
// Notes a campus posts about its entities. The bought note (`EntityBoughtNote`) is the decorate
// cursor's.

#include "deco/DecorateCursorNotes.h"

namespace Vrn {

// Nothing is selected on the campus any more.
struct EntityDeselectedNote {};


// A building bought through the shop (or its upgrade) was paid for.
struct ShopItemPurchasedNote {};

}  // namespace Vrn
