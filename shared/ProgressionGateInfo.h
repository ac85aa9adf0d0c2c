#pragma once
// One progression gate of a building: what it unlocks, its texts, its price and the hero level
// limits before and after it. A record of the table "ProgressionGateInfo"; a missing key keeps
// the value the record holds (empty texts and lists, both level limits -1).

#include <cstdint>
#include <string>
#include <vector>

#include "common/Localization/LocalDataManager.h"

namespace Vrn {

class JsonMap;

class ProgressionGateInfo {
public:
    // An unlocked thing: an object id, or an image with its description.
    struct UnlockItem {
        std::string objectId;
        std::string imageFileName;
        LocalizedText description;
    };

    virtual ~ProgressionGateInfo() = default;

    // Fatal for an "unlockItems" array element with fewer than two elements.
    void initFromJson(const JsonMap& record);

    const std::string& id() const { return m_id; }
    // The goal of the gate (the goal manager creates it).
    const std::string& goalId() const { return m_goalId; }
    LocalizedText& unlockUnavailable() { return m_unlockUnavailable; }
    LocalizedText& unlockedSubtitle() { return m_unlockedSubtitle; }
    LocalizedText& unlockedDescription() { return m_unlockedDescription; }
    LocalizedText& currentUpgradeDescription() { return m_currentUpgradeDescription; }
    std::vector<UnlockItem>& unlockItems() { return m_unlockItems; }
    // The price id (resolved by the price table).
    const std::string& priceId() const { return m_priceId; }
    int32_t currentMaxCharacterLevel() const { return m_currentMaxCharacterLevel; }
    int32_t nextMaxCharacterLevel() const { return m_nextMaxCharacterLevel; }

private:
    std::string m_id;
    std::string m_goalId;
    LocalizedText m_unlockUnavailable;
    LocalizedText m_unlockedSubtitle;
    LocalizedText m_unlockedDescription;
    LocalizedText m_currentUpgradeDescription;
    std::vector<UnlockItem> m_unlockItems;
    std::string m_priceId;
    int32_t m_currentMaxCharacterLevel = -1;
    int32_t m_nextMaxCharacterLevel = -1;
};

}  // namespace Vrn
