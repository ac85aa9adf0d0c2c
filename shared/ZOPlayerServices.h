#pragma once
// What the game's loot, reward and price code asks of the local game player: its whole level,
// its luck store, its loot counts and needs, its named random streams and granting. The game
// player implements it and is the local one while it is the engine's current player; tests
// register their own.

#include <cstdint>
#include <memory>
#include <string>

#include "ZOEventManager.h"

namespace Vrn {

class LuckTracker;
class Price;
class Reward;
class RewardInfo;

class ZOPlayerServices {
public:
    virtual ~ZOPlayerServices() = default;

    // Level and chance
    // The whole part of the player's level.
    virtual int flooredLevel() const = 0;
    // The player's luck per loot drop.
    virtual LuckTracker& luckTracker() = 0;
    // The next value of the named random stream, in [low, high].
    virtual double randomStream(const std::string& name, double low, double high) = 0;

    // Loot
    // Earned plus bought count of the loot item.
    virtual int64_t lootCount(const std::string& lootId) const = 0;
    // Whether the player still needs more of the loot item than it holds.
    virtual bool isLootNeeded(const std::string& lootId) const = 0;
    // The count held of the item id over all campuses (0 when none); the loot count until the
    // game player counts its campuses.
    virtual int64_t numPlaceablesWithId(const std::string& id) const { return lootCount(id); }

    // Live event
    // The player's live-event manager; one that knows no event until the player has its own.
    virtual const ZOEventManager& eventManager() const
    {
        static const ZOEventManager none;
        return none;
    }

    // Granting
    // Credits the flattened bundle; returns what was granted.
    virtual std::unique_ptr<RewardInfo> grantReward(const Reward& reward, bool notify) = 0;
    // Gives the price's loot and currencies when the loot fits the player's storage.
    virtual bool grantPriceContents(const Price& price) = 0;

    // The local player
    // The registered player, else the engine's current player; null when neither is.
    static ZOPlayerServices* local();
    // Fatal "no local player" when none is registered.
    static ZOPlayerServices& requireLocal();
    // Not owned; null unregisters.
    static void setLocal(ZOPlayerServices* player);
};

}  // namespace Vrn
