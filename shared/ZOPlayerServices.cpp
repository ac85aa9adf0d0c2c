#include "ZOPlayerServices.h"

#include "common/DLog.h"

namespace Vrn {

namespace {
ZOPlayerServices*& localPlayer()
{
    static ZOPlayerServices* player = nullptr;
    return player;
}
}  // namespace

ZOPlayerServices* ZOPlayerServices::local()
{
    return localPlayer();
}

ZOPlayerServices& ZOPlayerServices::requireLocal()
{
    ZOPlayerServices* player = localPlayer();
    if (!player) VRN_FAIL("no local player");
    return *player;
}

void ZOPlayerServices::setLocal(ZOPlayerServices* player)
{
    localPlayer() = player;
}

}  // namespace Vrn
