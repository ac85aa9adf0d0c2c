// The game player's rewards and loot: granting reward bundles, adding, removing and selling
// loot, currencies and prices given to the player, and the loot counts and needs.

#include <limits>

#include "Campus.h"
#include "CombatantCollection.h"
#include "DialogNotes.h"
#include "LootCache.h"
#include "LootFactory.h"
#include "LootItem.h"
#include "ObjectiveEventNames.h"
#include "Reward.h"
#include "UpdateProgressHelper.h"
#include "ZOCurrencies.h"
#include "ZOPlayer.h"
#include "ZOPlayerNotes.h"
#include "ZOTracking.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

void trackItemEvent(const char* name, const std::string& trackingType, int64_t count, const std::string& lootId)
{
    ZOTrackingInfo info;
    info.m_name = name;
    info.m_object = trackingType;
    info.m_quantity = static_cast<int32_t>(count);
    info.m_taxonomy[0] = lootId;
    ZOTracking::instance().trackEvent(info);
}

}  // namespace

bool ZOPlayer::isEventRunning() const
{
    return m_eventManager->hasActiveEvent();
}

void ZOPlayer::reportObjective(const std::string& name, const std::string& parameter, int64_t amount)
{
    // Through the door, so the tutorial and the campus see it too; only the local player reports.
    if (getCurrentPlayer().get() == this) updateObjectiveProgress(name, parameter, amount, 0);
}

// --- Granting ----------------------------------------------------------------------------------

void ZOPlayer::grantRewardById(const std::string& rewardId)
{
    grantReward(Reward::fromRewardId(rewardId), true);
}

std::unique_ptr<RewardInfo> ZOPlayer::grantReward(const Reward& bundle, bool notify)
{
    std::unique_ptr<RewardInfo> reward = bundle.flatten(true);
    const RewardInfo* base = bundle.base();
    const bool isBought = base ? base->m_isBought : false;
    const int64_t worth = base ? base->m_USCentsWorth : 0;

    if (!isEventRunning()) {
        reward->currencies.setAmount("event", 0, false);
        reward->m_eventXp = 0;
    }

    // Stamina is capped at the stamina maximum once stamina has one; chests go to the campus's
    // chest labs, and gained hero crystals to the combatant collection, once those exist.
    for (const auto& [lootId, count] : reward->loot) {
        if (count > 0) addLoot(lootId, count, isBought, static_cast<float>(worth));
    }
    if (LootCache* cache = lootCacheOrNull()) cache->refreshCount();

    if (notify) {
        const auto first = reward->currencies.getFirstCurrencyType();
        if (first.second > 0) nc().post(ZOWalletIncreased{this, reward->currencies});
    }

    if (isBought && base) {
        getWallet().addConvertedPurchase(reward->currencies, base->m_worthFrom != "premium" ? 1 : 0, worth);
    } else {
        earnCurrency(reward->currencies);
    }

    if (bundle.unbankXp()) unbankXp(reward->m_xp);

    if (reward->m_xp > 0) {
        addXp(reward->m_xp);
        if (notify) nc().post(ZOXPChangedNote{this});
    }

    if (reward->m_eventXp > 0)
        VRN_FAIL("Trying to add eventXP when Event is active but no EventLevelProgress exists on the player!");

    // Characters, skins and buildings go to the current campus once the campus holds them.
    for (const auto& [key, count] : reward->m_combatants) {
        if (count != 1) VRN_FAIL("Trying to add multiple combatatants from reward. %d", count);
        m_combatantCollection->unlockCombatant(key.id, key.tier, true);
    }
    // Hero crystals can make recruitments due; recruitments a load could not pay are tried again.
    std::set<std::string> heroCrystals = reward->m_heroCrystalLootIds;
    for (const auto& [lootId, count] : reward->loot)
        if (count > 0 && LootFactory::instance().getConfig(lootId)->heroCrystal) heroCrystals.insert(lootId);
    m_combatantCollection->onRewardGranted(*this, heroCrystals);

    if (!reward->loot.empty()) {
        // The loot cache recounts once it exists.
    }
    bundle.showFeaturedModal();
    return reward;
}

void ZOPlayer::grantRewardInfo(const RewardInfo& reward, bool notify)
{
    Reward bundle;
    bundle.addReward(reward);
    grantReward(bundle, notify);
}

// --- Loot --------------------------------------------------------------------------------------

void ZOPlayer::addLoot(const std::string& lootId, int64_t count, bool bought, float worth)
{
    const LootItem* item = LootFactory::instance().getConfig(lootId);
    std::string id = lootId;
    if (item->isStack()) {
        id = item->isStackOf;
        count *= item->stackQuantity;
    }
    Player::addInventory(kInventoryTypeLoot, id, count, bought, worth);
    if (LootCache* cache = lootCacheOrNull()) cache->trackStoreItem(id, count);
    reportObjective(ObjectiveEvent::materialEarned, id, count);
    nc().post(LootItemAdded{this, id, count});
    if (!item->trackingType.empty()) trackItemEvent("v2_item_gained", item->trackingType, count, id);
}

int64_t ZOPlayer::addInventory(const std::string& type, const std::string& item, int64_t count, bool bought,
                               float price)
{
    if (type == "Reward") return 0;
    if (type == kInventoryTypeLoot) {
        addLoot(item, count, bought, price);
        return heldCount(type, item);
    }
    // Shop offers learn of owned buildings once they exist.
    return Player::addInventory(type, item, count, bought, price);
}

RemoveInventoryResult ZOPlayer::removeInventory(const std::string& type, const std::string& item, int64_t count)
{
    const RemoveInventoryResult result = Player::removeInventory(type, item, count);
    if (!result.ok) return result;
    if (type == kInventoryTypeLoot) {
        nc().post(LootItemRemoved{this, item, count});
        LootFactory& loot = LootFactory::instance();
        if (loot.hasConfig(item)) {
            const std::string& trackingType = loot.getConfig(item)->trackingType;
            if (!trackingType.empty()) trackItemEvent("v2_item_spent", trackingType, count, item);
        }
    }
    return result;
}

void ZOPlayer::sellLoot(const LootItem& item, int64_t count)
{
    const int64_t held = heldCount(kInventoryTypeLoot, item.lootId);
    if (held < count)
        VRN_FAIL("Trying to sell %lld '%s' items when you have %lld", static_cast<long long>(count),
                 item.lootId.c_str(), static_cast<long long>(held));
    removeInventory(kInventoryTypeLoot, item.lootId, count);
    if (item.sellRewardId.empty()) return;
    for (int64_t i = 0; i < count; ++i) grantReward(Reward::fromRewardId(item.sellRewardId), true);
}

// --- Currencies and prices ---------------------------------------------------------------------

bool ZOPlayer::earnCurrency(const WalletPrice& price)
{
    const bool result = Player::earnCurrency(price);
    // The prize ladder of the live events recomputes its prizes once the events have one.
    if (price.getAmount("event") > 0) nc().post(EventScoreChangedNote{});
    return result;
}

void ZOPlayer::addCurrencies(const WalletPrice& amounts)
{
    WalletPrice copy = amounts;
    if (!isEventRunning()) copy.setAmount("event", 0, false);
    earnCurrency(copy);
    nc().post(ZOWalletIncreased{this, copy});
}

void ZOPlayer::grantPrice(const Price& price)
{
    for (const Price::LootPrice& entry : price.getLootItems()) addLoot(entry.lootId, entry.amount, false, 0.0f);
    addCurrencies(price.getWalletPrice());
}

bool ZOPlayer::tryAddLootToCache(const std::map<std::string, int64_t>& counts)
{
    LootCache* cache = lootCacheOrNull();
    if (!cache || cache->canStore(counts)) return true;
    cache->trackStorageFull(counts);
    nc().post(LootCacheFullNote{cache, "notEnoughStorage"});
    return false;
}

bool ZOPlayer::addCraftedLoot(const std::string& lootId, int64_t count, bool ignoreCapacity)
{
    if (!ignoreCapacity && !tryAddLootToCache({{lootId, count}})) return false;
    addLootDefault(lootId, count);
    return true;
}

std::unique_ptr<RewardInfo> ZOPlayer::grantThroughLootCache(const Reward& bundle, bool notify)
{
    lootCache();
    return grantReward(bundle, notify);
}

LootCache* ZOPlayer::lootCacheOrNull() const
{
    Campus* campus = currentCampusOrNull();
    if (!campus) return nullptr;
    for (ZOPlaceable* placeable : campus->zoPlaceables())
        if (auto* cache = dynamic_cast<LootCache*>(placeable)) return cache;
    return nullptr;
}

LootCache& ZOPlayer::lootCache() const
{
    LootCache* cache = lootCacheOrNull();
    if (!cache) VRN_FAIL("Failed to get LootCache.");
    return *cache;
}

bool ZOPlayer::tryGrantPrice(const Price& price)
{
    if (!tryAddLootToCache(price.lootCounts())) return false;
    for (const Price::LootPrice& entry : price.getLootItems()) addLoot(entry.lootId, entry.amount, false, 0.0f);
    if (LootCache* cache = lootCacheOrNull()) cache->refreshCount();
    addCurrencies(price.getWalletPrice());
    return true;
}

bool ZOPlayer::hasAnyCurrency(const WalletPrice& amounts) const
{
    return amounts.countPositive() > 0;
}

// --- Counts and needs --------------------------------------------------------------------------

int64_t ZOPlayer::numMaterials(const std::string& lootId) const
{
    return heldCount(kInventoryTypeLoot, lootId);
}

int64_t ZOPlayer::totalLootCount(const std::string& lootId) const
{
    // Order boards hold loot once campuses have them.
    return numMaterials(lootId);
}

int64_t ZOPlayer::lootDemand(const std::string& lootId, int64_t available, bool stopEarly) const
{
    // Relationships, missions, goals, shop offers and event prizes add their needs here as they
    // come; the campuses add theirs now.
    int64_t result = -available;
    for (const std::shared_ptr<Campus>& campus : m_campuss) result += campus->lootNeed(lootId, stopEarly, -result);
    if (stopEarly && result > 0) return 1;
    return result;
}

int64_t ZOPlayer::neededLoot(const std::string& lootId) const
{
    return std::max<int64_t>(0, lootDemand(lootId, totalLootCount(lootId), false));
}

bool ZOPlayer::isLootNeeded(const std::string& lootId) const
{
    return lootDemand(lootId, totalLootCount(lootId), true) > 0;
}

int64_t ZOPlayer::inventoryCountWithId(const std::string& itemId) const
{
    int64_t total = 0;
    for (const auto& [type, items] : getInventory()) {
        const auto it = items.find(itemId);
        if (it != items.end()) total += it->second.boughtCount + it->second.earnedCount;
    }
    return total;
}

int64_t ZOPlayer::countInventoryWithId(const std::string& itemId) const
{
    int64_t total = 0;
    for (const auto& [type, items] : getInventory()) {
        const auto it = items.find(itemId);
        if (it != items.end()) total += it->second.boughtHistoryTotal + it->second.earnedHistoryTotal;
    }
    return total;
}

std::string ZOPlayer::inventoryTypeOf(const std::string& itemId) const
{
    for (const auto& [type, items] : getInventory()) {
        const auto it = items.find(itemId);
        if (it != items.end() && it->second.boughtCount + it->second.earnedCount > 0) return type;
    }
    return {};
}

}  // namespace Vrn
