#include "ZOPlayerServices.h"

#include "RewardInfo.h"
#include "ZOCurrencies.h"
#include "ZOEvent.h"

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

namespace {
void notAnswered(const char* what)
{
    VRN_FAIL("The local player does not answer %s", what);
}
}  // namespace

int64_t ZOPlayerServices::walletAmount(const std::string&) const
{
    notAnswered("walletAmount");
    return 0;
}

int64_t ZOPlayerServices::inventoryCount(const std::string&, const std::string&) const
{
    notAnswered("inventoryCount");
    return 0;
}

bool ZOPlayerServices::canAfford(const Price&)
{
    notAnswered("canAfford");
    return false;
}

void ZOPlayerServices::payPrice(const Price&, const std::string&)
{
    notAnswered("payPrice");
}

std::unique_ptr<RewardInfo> ZOPlayerServices::grantThroughLootCache(const Reward& reward, bool notify)
{
    return grantReward(reward, notify);
}

void ZOPlayerServices::grantRewardInfo(const RewardInfo&, bool)
{
    notAnswered("grantRewardInfo");
}

void ZOPlayerServices::setLocal(ZOPlayerServices* player)
{
    localPlayer() = player;
}

}  // namespace Vrn

namespace Vrn {

void ZOPlayerServices::onEventStarted(const ZOEvent& event)
{
    ZOCurrencies& currencies = ZOCurrencies::instance();
    currencies.registerEventCurrency(event.m_currencyId);
    currencies.registerEventXp(event.m_eventXpId);
}

void ZOPlayerServices::onEventEnded(const ZOEvent&) { ZOCurrencies::instance().removeEventXp(); }

}  // namespace Vrn
