#pragma once
// The loot cache building: bounds how much non-quest loot ("Loot" inventory) the player may
// store, answers whether a batch still fits, keeps the stored count (recounted by its callers),
// shows the model of its fill level and writes the storage analytics events. Its capacity and
// models come from its level's record (LootCacheInfo). Nothing of its own is saved.

#include <cstdint>
#include <map>
#include <string>

#include "Building.h"

namespace Vrn {

class LootCacheInfo;
class LootItem;

class LootCache : public Building {
public:
    using Batch = std::map<std::string, int64_t>;

    LootCache();
    ~LootCache() override;

    // Capacity and count
    // The level's capacity; 0 without a level record.
    int64_t capacity() const;
    // The player's non-quest loot counted now.
    int64_t countStored() const;
    // The count last set by refreshCount; -1 before the first.
    int64_t storedCount() const { return m_storedCount; }
    // Whether the batch's non-quest items fit beside the last counted loot.
    bool canStore(const Batch& batch) const;
    // Recounts; tells the play space the building changed on the first count and when a fill
    // threshold is crossed.
    void refreshCount();

    // Looks
    // The model of the first threshold the fill lies at or below; the last one otherwise.
    std::string getModelName() const override;

    // Analytics
    void trackStorageFull(const Batch& batch);
    void trackStoreItem(const std::string& lootId, int64_t count);
    void trackSell(const LootItem& item, int64_t count);
    void trackUpgradePurchase(const Batch& batch);

    // Upgrade
    // Centres the campus on the loot cache, then asks for the upgrade screen with the reason.
    void presentUpgrade(const std::string& reason);
    // The reason of the last upgrade screen asked for (the screen comes with the storage screens).
    const std::string& upgradeRequest() const { return m_upgradeRequest; }

    // The level's record; null before the configuration is read.
    LootCacheInfo* levelInfo() const;

private:
    int64_t m_storedCount = -1;
    std::string m_upgradeRequest;
};

}  // namespace Vrn
