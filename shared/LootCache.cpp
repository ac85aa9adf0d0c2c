#include "LootCache.h"

#include "CenterOnBuildingNote.h"
#include "LootCacheInfo.h"
#include "LootFactory.h"
#include "PlaceableInfoFactory.h"
#include "Reward.h"
#include "RewardInfo.h"
#include "RewardInfoFactory.h"
#include "ZOPlayer.h"
#include "ZOTracking.h"
#include "common/Notif/NC.h"

namespace Vrn {

namespace {

constexpr float kUpgradeZoom = 0.4f;

// The fill percentage in single precision; not a number or infinite for a capacity of 0.
float fillOf(int64_t count, int64_t capacity)
{
    return float(count) * 100.0f / float(capacity);
}

std::string joined(const LootCache::Batch& batch, bool counts)
{
    std::string text;
    for (const auto& [id, count] : batch) {
        if (!text.empty()) text += ":";
        text += counts ? std::to_string(count) : id;
    }
    return text;
}

}  // namespace

LootCache::LootCache() = default;
LootCache::~LootCache() = default;

LootCacheInfo* LootCache::levelInfo() const
{
    return dynamic_cast<LootCacheInfo*>(getBuildingInfo());
}

int64_t LootCache::capacity() const
{
    const LootCacheInfo* info = levelInfo();
    return info ? info->capacity : 0;
}

int64_t LootCache::countStored() const
{
    const ZOPlayer* owner = player();
    if (!owner) return 0;
    const auto& inventory = owner->getInventory();
    const auto loot = inventory.find(kInventoryTypeLoot);
    if (loot == inventory.end()) return 0;
    int64_t stored = 0;
    for (const auto& [id, record] : loot->second) {
        const int64_t count = record.earnedCount + record.boughtCount;
        if (count <= 0) continue;
        if (const LootItem* item = LootFactory::instance().getConfig(id); item && item->isQuestItem) continue;
        stored += count;
    }
    return stored;
}

bool LootCache::canStore(const Batch& batch) const
{
    int64_t sum = 0;
    for (const auto& [id, count] : batch)
        if (const LootItem* item = LootFactory::instance().getConfig(id); item && !item->isQuestItem) sum += count;
    if (sum == 0) return true;
    return capacity() >= sum + m_storedCount;
}

void LootCache::refreshCount()
{
    if (m_storedCount < 0) {
        m_storedCount = countStored();
        notifyImageChanged();
        return;
    }
    const int64_t old = m_storedCount;
    const int64_t oldCapacity = capacity();
    m_storedCount = countStored();
    const int64_t newCapacity = capacity();
    const LootCacheInfo* info = levelInfo();
    if (!info) return;
    const float before = fillOf(old, oldCapacity);
    const float after = fillOf(m_storedCount, newCapacity);
    for (const LootCacheInfo::CapacityModel& mapping : info->capacityModels) {
        if ((before <= mapping.percentageCap) != (after <= mapping.percentageCap)) {
            notifyImageChanged();
            return;
        }
    }
}

std::string LootCache::getModelName() const
{
    const LootCacheInfo* info = levelInfo();
    if (!info || info->capacityModels.empty()) return Building::getModelName();
    const float fill = fillOf(m_storedCount, capacity());
    for (const LootCacheInfo::CapacityModel& mapping : info->capacityModels)
        if (fill <= mapping.percentageCap) return mapping.model;
    return info->capacityModels.back().model;
}

// --- Analytics ---------------------------------------------------------------------------------

void LootCache::trackStoreItem(const std::string& lootId, int64_t count)
{
    const LootItem* item = LootFactory::instance().getConfig(lootId);
    ZOTrackingInfo tracking;
    tracking.m_name = "storeItem";
    tracking.m_object = lootId;
    tracking.m_quantity = int32_t(count);
    tracking.m_taxonomy[0] = "storage";
    tracking.m_taxonomy[1] = item && item->isQuestItem ? "story" : "consumable";
    tracking.m_names[5] = std::to_string(capacity());
    tracking.m_names[6] = std::to_string(countStored());
    ZOTracking::instance().trackEvent(tracking);
}

void LootCache::trackStorageFull(const Batch& batch)
{
    Batch held;
    if (const ZOPlayer* owner = player()) {
        const auto& inventory = owner->getInventory();
        if (const auto loot = inventory.find(kInventoryTypeLoot); loot != inventory.end())
            for (const auto& [id, record] : loot->second) held[id] = record.earnedCount + record.boughtCount;
    }
    const auto both = [](const std::string& first, const std::string& second) {
        return first.empty() || second.empty() ? first + second : first + ":" + second;
    };
    ZOTrackingInfo tracking;
    tracking.m_name = "storageFull";
    tracking.m_object = getId();
    tracking.m_taxonomy[0] = "storage";
    tracking.m_taxonomy[1] = std::to_string(PlaceableInfoFactory::instance().levelInLineage(info() ? info()->id : getId()));
    tracking.m_taxonomy[2] = joined(batch, false);
    tracking.m_taxonomy[3] = joined(batch, true);
    tracking.m_taxonomy[4] = both(joined(batch, false), joined(held, false));
    tracking.m_taxonomy[5] = both(joined(batch, true), joined(held, true));
    tracking.m_names[5] = std::to_string(capacity());
    ZOTracking::instance().trackEvent(tracking);
}

void LootCache::trackSell(const LootItem& item, int64_t count)
{
    ZOTrackingInfo tracking;
    tracking.m_name = "trashMaterial";
    tracking.m_object = item.lootId;
    tracking.m_quantity = int32_t(count);
    tracking.m_taxonomy[0] = "resources";
    std::unique_ptr<RewardInfo> sold;
    if (!item.sellRewardId.empty()) {
        Reward reward;
        const RewardInfo* record = RewardInfoFactory::instance().getConfig(item.sellRewardId);
        for (int64_t i = 0; record && i < count; ++i) reward.addReward(*record);
        sold = reward.flatten(false);
        if (sold) tracking.m_gained = &sold->currencies;
    }
    ZOTracking::instance().trackEvent(tracking);
}

void LootCache::trackUpgradePurchase(const Batch& batch)
{
    const LootCacheInfo* level = levelInfo();
    ZOTrackingInfo tracking;
    tracking.m_name = "payToSkipAllUpgradeSteps";
    tracking.m_object = level ? level->m_baseId : std::string();
    tracking.m_taxonomy[0] = "buildings";
    tracking.m_taxonomy[1] = level ? level->m_upgrade : std::string();
    tracking.m_taxonomy[2] = getId();
    tracking.m_taxonomy[3] = joined(batch, false);
    tracking.m_taxonomy[4] = joined(batch, true);
    ZOTracking::instance().trackEvent(tracking);
}

// --- Upgrade -----------------------------------------------------------------------------------

void LootCache::presentUpgrade(const std::string& reason)
{
    CenterOnBuildingNote centre;
    centre.building = this;
    centre.reason = "lootCacheUpgrade";
    centre.zoom = kUpgradeZoom;
    Notif::NC<Notif::Generic>::instance().post(centre);
    m_upgradeRequest = reason;
}

}  // namespace Vrn
