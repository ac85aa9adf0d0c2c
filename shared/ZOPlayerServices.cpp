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

const Wallet* ZOPlayerServices::wallet() const
{
    const auto player = Player::getCurrentPlayer();
    return player ? &player->getWallet() : nullptr;
}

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
