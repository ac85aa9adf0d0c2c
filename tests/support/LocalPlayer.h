#pragma once
// The game tests' local player: loaded from a level 1 save with one campus "default" and made
// the current player.

#include <memory>

#include "Player.pb.h"
#include "Torvik.pb.h"
#include "ZOPlayer.h"

namespace Vrn::TestSupport {

inline std::shared_ptr<ZOPlayer> loadLocalPlayer()
{
    KestrinMessages::Player document;
    document.set_level(1);
    document.MutableExtension(KestrinMessages::zo_player)->add_campuses()->set_map_id("default");
    auto player = std::make_shared<ZOPlayer>();
    player->loadValues(document);
    Player::setCurrentPlayer(player);
    return player;
}

}  // namespace Vrn::TestSupport
