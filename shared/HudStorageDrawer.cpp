#include "HudStorageDrawer.h"

namespace Vrn {

HudStorageDrawer* HudStorageDrawer::create()
{
    auto* drawer = new HudStorageDrawer();
    drawer->init();
    drawer->autorelease();
    return drawer;
}

}  // namespace Vrn
