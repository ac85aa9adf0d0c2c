#include "ZOPlayerServices.h"

#include "common/DLog.h"
#include "model/Player.h"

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
    if (ZOPlayerServices* registered = localPlayer()) return registered;
    // Else the engine's current player, which is the game player.
    return dynamic_cast<ZOPlayerServices*>(Player::getCurrentPlayer().get());
}

ZOPlayerServices& ZOPlayerServices::requireLocal()
{
    ZOPlayerServices* player = local();
    if (!player) VRN_FAIL("no local player");
    return *player;
}

void ZOPlayerServices::setLocal(ZOPlayerServices* player)
{
    localPlayer() = player;
}

}  // namespace Vrn
