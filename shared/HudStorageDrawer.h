#pragma once
// The storage drawer node the HUD keeps on its main view; its contents come with the storage
// screens.

#include "view/View.h"

namespace Vrn {

class HudStorageDrawer : public View {
public:
    // An autoreleased drawer.
    static HudStorageDrawer* create();
};

}  // namespace Vrn
