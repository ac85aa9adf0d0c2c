#pragma once
// One progression gate of a building: the goal that must be complete and the price that must be
// paid before the building's next upgrade, what passing it unlocks, the texts of the gated
// building screens and the hero level limits at the gate. A record of the table
// "ProgressionGateInfo", owned and cached by ProgressionGateInfoFactory; a missing key keeps the
// value the record holds (no goal, empty texts and lists, both level limits -1).

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "PriceFactory.h"
#include "common/Localization/LocalDataManager.h"
#include "core/LazyObject.h"

namespace Vrn {

class Goal;
class JsonMap;

class ProgressionGateInfo {
public:
    // What passing the gate unlocks, in configuration order: a picture with its description, or
    // the id of a character, placeable or character skin that the screen shows by itself.
    struct UnlockPicture {
        std::string imageFileName;
        LocalizedText description;
    };
    struct UnlockObject {
        std::string objectId;
    };
    using UnlockItem = std::variant<UnlockPicture, UnlockObject>;

    virtual ~ProgressionGateInfo() = default;

    // Reading. Fatal for an "unlockItems" array element with fewer than two elements; an unknown
    // "goalId" leaves the gate without a goal.
    void initFromJson(const JsonMap& record);

    // The gate
    const std::string& id() const { return m_id; }
    // Null when the gate names no goal, or one the goal table does not know.
    Goal* goal() const { return m_goal; }
    const std::vector<UnlockItem>& unlockItems() const { return m_unlockItems; }
    // The price, resolved through the price table on first use (fatal for an empty or unknown id).
    const Price* price() { return m_price.get(); }
    const std::string& priceId() const { return m_price.id(); }
    int32_t currentMaxCharacterLevel() const { return m_currentMaxCharacterLevel; }
    int32_t nextMaxCharacterLevel() const { return m_nextMaxCharacterLevel; }

    // Texts of the gated building and unlock screens
    LocalizedText& unlockUnavailable() { return m_unlockUnavailable; }
    LocalizedText& unlockedSubtitle() { return m_unlockedSubtitle; }
    LocalizedText& unlockedDescription() { return m_unlockedDescription; }
    LocalizedText& currentUpgradeDescription() { return m_currentUpgradeDescription; }

private:
    std::string m_id;
    Goal* m_goal = nullptr;
    std::vector<UnlockItem> m_unlockItems;
    LazyObject<PriceFactory> m_price;
    LocalizedText m_unlockUnavailable;
    LocalizedText m_unlockedSubtitle;
    LocalizedText m_unlockedDescription;
    LocalizedText m_currentUpgradeDescription;
    int32_t m_currentMaxCharacterLevel = -1;
    int32_t m_nextMaxCharacterLevel = -1;
};

}  // namespace Vrn
