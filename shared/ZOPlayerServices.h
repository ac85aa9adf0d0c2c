#pragma once
// What the game's loot, reward and price code asks of the local game player: its whole level,
// its luck store, its loot counts and needs, its named random streams and granting. The game
// player implements it and is the local one while it is the engine's current player; tests
// register their own.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ZOEventManager.h"

namespace Vrn {

namespace Migration {
class Manager;
}

namespace TimedPromo {
class IManager;
}

class DooberManager;
class LuckTracker;
class Price;
class Reward;
class RewardInfo;
class Wallet;
class ZOEvent;
class ZOEventEpisode;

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

    // Campuses
    // For every campus, the first district in table order whose block it has not cleared yet;
    // none until the game player has campuses.
    virtual std::vector<std::string> currentDistrictIds() const { return {}; }

    // Material exchange (the start-up migrations). The game player answers these; a player
    // that does not is a fault, reported at the first call.
    // The wallet's amount of a currency type.
    virtual int64_t walletAmount(const std::string& currencyType) const;
    // The inventory count of an item in a category ("Loot").
    virtual int64_t inventoryCount(const std::string& category, const std::string& id) const;
    // Whether the price is affordable now.
    virtual bool canAfford(const Price& price);
    // Pays the price when affordable, tracked under the name; nothing happens otherwise.
    virtual void payPrice(const Price& price, const std::string& trackingName);
    // Grants a single reward record, posting the usual notes when notify is set.
    virtual void grantRewardInfo(const RewardInfo& reward, bool notify);
    // The player's migration manager; null when the player keeps none.
    virtual Migration::Manager* migrationManager() { return nullptr; }

    // Live event
    // The player's live-event manager; one that knows no event until the player has its own.
    virtual const ZOEventManager& eventManager() const
    {
        static const ZOEventManager none(nullptr);
        return none;
    }
    // The player's timed promotions; null when it keeps none.
    virtual TimedPromo::IManager* timedPromos() const { return nullptr; }
    // Whether the tutorial is done (events wait for it); true until the tutorial exists.
    virtual bool isTutorialComplete() const { return true; }
    // The tutorial group of the active tutorial step; none while no step is active.
    virtual std::optional<std::string> activeTutorialGroup() const { return std::nullopt; }
    // A visited (remote) player's events register nothing for display.
    virtual bool isVisitedPlayer() const { return false; }
    // The player's event level (fractional); none without an event level progress.
    virtual std::optional<double> getEventLevel() const { return std::nullopt; }
    // Event hooks of the manager: the event's currency and experience shown while it runs
    // (the default registers them), an episode begun, the event's end (the default drops the
    // event experience).
    virtual void onEventStarted(const ZOEvent& event);
    virtual void onEventEpisodeStarted(const ZOEvent& event, const ZOEventEpisode& episode) {}
    virtual void onEventEnded(const ZOEvent& event);

    // Granting
    // Credits the flattened bundle; returns what was granted.
    virtual std::unique_ptr<RewardInfo> grantReward(const Reward& reward, bool notify) = 0;
    // As grantReward, for a player whose loot is bounded by its loot cache (the game player
    // requires one); the default grants plainly.
    virtual std::unique_ptr<RewardInfo> grantThroughLootCache(const Reward& reward, bool notify);
    // Gives the price's loot and currencies when the loot fits the player's storage.
    virtual bool grantPriceContents(const Price& price) = 0;
    // Adds crafted loot: always with ignoreCapacity, else only when the loot storage can take it
    // (a refusal posts LootCacheFullNote "notEnoughStorage"). False when refused; a player
    // without loot storage takes none.
    virtual bool addCraftedLoot(const std::string& /*lootId*/, int64_t /*count*/, bool /*ignoreCapacity*/) { return false; }

    // Pickups
    // The player's doober manager; null when the player keeps none.
    virtual DooberManager* dooberManager() { return nullptr; }

    // Wallet
    // The player's wallet; default: the engine's current player's, null without one.
    virtual const Wallet* wallet() const;

    // The local player
    // The registered player, else the engine's current player; null when neither is.
    static ZOPlayerServices* local();
    // Fatal "no local player" when none is registered.
    static ZOPlayerServices& requireLocal();
    // Not owned; null unregisters.
    static void setLocal(ZOPlayerServices* player);
};

}  // namespace Vrn
