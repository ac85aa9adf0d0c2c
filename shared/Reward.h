#pragma once
// A reward bundle: what game code builds, hands on and finally grants. It starts from an
// optional configured record (kept by id and looked up again on use, so a re-read of the
// "Reward" table never leaves it dangling), plus extra records and extra loot counts added on
// the way. Flattening merges it into one new RewardInfo. A plain value.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RewardInfo.h"

namespace KestrinMessages {
class ZOReward;
}

namespace Vrn {

class LootDrop;

class Reward {
public:
    // Building
    // A bundle on the configured record of the id (fatal for an id the table lacks).
    static Reward fromRewardId(const std::string& rewardId);
    // Appends a copy of the record.
    void addReward(const RewardInfo& reward);
    // Appends a copy of the drop's configured reward; nothing for a drop without one.
    void addLootDrop(const LootDrop& drop);
    // Adds to the extra loot count of the id.
    void addLoot(const std::string& lootId, int64_t count);
    // Erases extra loot counts of 0 or less; whether any was erased.
    bool removeEmptyLoot();

    // Reading
    // A new record: the base, then each extra record merged in order, then the extra loot.
    // With resolveCombatants, the local player's roster then converts duplicate heroes into loot.
    std::unique_ptr<RewardInfo> flatten(bool resolveCombatants) const;
    // No loot count above 0 and no non-zero currency once flattened.
    bool isEmpty() const;
    // Performs "showFeaturedModal" when the base names a modal whose predicate holds.
    bool showFeaturedModal() const;

    // The base record
    bool hasBase() const { return !m_baseId.empty(); }
    const std::string& baseId() const { return m_baseId; }
    // The current configured record of the base id; null without a base.
    const RewardInfo* base() const;

    const std::vector<RewardInfo>& extraRewards() const { return m_extraRewards; }
    const std::map<std::string, int64_t>& extraLoot() const { return m_extraLoot; }
    bool flag() const { return m_flag; }
    void setFlag(bool flag) { m_flag = flag; }
    // Grants also release banked experience up to the merged experience.
    bool unbankXp() const { return m_unbankXp; }
    void setUnbankXp(bool unbank) { m_unbankXp = unbank; }

    // Saving: base id, extra records (currencies, experience and event experience only), extra
    // loot in id order and the flag.
    void saveTo(KestrinMessages::ZOReward& message) const;
    // Adds the saved contents to the bundle (extra loot counts are set, not added). A saved
    // base id the table no longer holds drops the saved bundle: a content error naming the id,
    // the bundle unchanged, and false so the owner leaves it out.
    bool loadFrom(const KestrinMessages::ZOReward& message);

private:
    bool m_unbankXp = false;
    std::string m_baseId;
    std::vector<RewardInfo> m_extraRewards;
    std::map<std::string, int64_t> m_extraLoot;
    bool m_flag = true;
};

}  // namespace Vrn
