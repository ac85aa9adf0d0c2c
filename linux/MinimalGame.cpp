#include "MinimalGame.h"

#include "Player.pb.h"
#include "common/DLog.h"

namespace Vrn {

MinimalGame::MinimalGame(PlatformSettings::Settings settings)
    : m_settings(std::move(settings)), m_player(std::make_unique<KestrinMessages::Player>())
{
}

MinimalGame::~MinimalGame() = default;

bool MinimalGame::writePlayer(KestrinMessages::Player& message) const
{
    message.CopyFrom(*m_player);
    // A new player starts at level 1 (an empty message would encode to no bytes at all).
    if (!message.has_level()) message.set_level(1);
    return true;
}

std::shared_ptr<Player> MinimalGame::createPlayerFromSave(const KestrinMessages::Player& message, bool isRemote)
{
    if (!isRemote) m_player->CopyFrom(message);
    return nullptr;
}

void MinimalGame::forceUpgrade(bool required)
{
    VRN_LOG_WARN("An upgrade is %s", required ? "required" : "offered");
}

}  // namespace Vrn
