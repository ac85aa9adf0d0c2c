#pragma once
// One level of a character level set (section "CharacterLevel", grouped by "levelSetId"): what
// reaching it costs and needs, whether it is major, what it is worth and how its shop offer
// shows. Records are owned by CharacterLevelSets and shared with whoever holds one, so a held
// record stays valid across a reload. The static lookups read the registry.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PriceFactory.h"
#include "common/Localization/LocalDataManager.h"
#include "core/LazyObject.h"

namespace Vrn {

class JsonMap;

class CharacterLevel {
public:
    using Set = std::vector<std::shared_ptr<CharacterLevel>>;

    explicit CharacterLevel(const JsonMap& record);

    // Lookups in the registry; fatal for an unknown set or a level outside 1..numLevels.
    static const Set& levelSet(const std::string& setId);
    static int32_t numLevels(const std::string& setId);
    static const CharacterLevel* levelInSet(const std::string& setId, int32_t level);
    static std::shared_ptr<const CharacterLevel> sharedLevelInSet(const std::string& setId, int32_t level);
    static int32_t firstLevel(const std::string& setId);

    // Values as read
    const std::string& setId() const { return m_setId; }
    int32_t level() const { return m_level; }
    const std::string& levelupCostId() const { return m_levelupCostId; }
    Price* levelupCost() { return m_levelupCost.get(); }
    const std::string& shopImage() const { return m_shopImage; }
    int32_t orvantaLevelRequired() const { return m_orvantaLevelRequired; }
    int32_t sortOrder() const { return m_sortOrder; }
    int32_t attackPriority() const { return m_attackPriority; }
    LocalizedText& name() { return m_name; }
    float payoutBoostPercentage() const { return m_payoutBoostPercentage; }
    int64_t coinsWorth() const { return m_coinsWorth; }
    const std::string& shopSticker() const { return m_shopSticker; }
    bool isMajor() const { return m_isMajor; }
    bool isMinor() const { return !m_isMajor; }
    const std::string& upgradeLockPredicate() const { return m_upgradeLockPredicate; }
    bool unreleased() const { return m_unreleased; }

    // Opening: the local player's whole level reaches "orvantaLevelRequired", then the lock
    // predicate holds (empty or unrunnable: open).
    bool meetsOrvantaLevel() const;
    bool passesUpgradeLockPredicate() const;
    bool isUnlocked() const;
    const std::string& lockedReason() { return m_lockedReason.get(); }

private:
    std::string m_setId;
    int32_t m_level = 0;
    std::string m_levelupCostId;
    LazyObject<PriceFactory> m_levelupCost;
    std::string m_shopImage;
    int32_t m_orvantaLevelRequired = 0;
    int32_t m_sortOrder = 0;
    int32_t m_attackPriority = 1;
    LocalizedText m_name;
    float m_payoutBoostPercentage = 0.0f;
    int64_t m_coinsWorth = 0;
    std::string m_shopSticker;
    bool m_isMajor = false;
    std::string m_upgradeLockPredicate;
    LocalizedText m_lockedReason;
    bool m_unreleased = false;
};

}  // namespace Vrn
