#include "Reward.h"

#include "CombatantCollection.h"
#include "LootDrop.h"
#include "RewardInfoFactory.h"
#include "ZOPlayer.h"
#include "common/CLog.h"
#include "core/ActionPerformer.h"
#include "model/Wallet.h"
#include "save/RewardRecord.h"

namespace Vrn {

Reward Reward::fromRewardId(const std::string& rewardId)
{
    RewardInfoFactory::instance().getConfig(rewardId);
    Reward reward;
    reward.m_baseId = rewardId;
    return reward;
}

void Reward::addReward(const RewardInfo& reward)
{
    m_extraRewards.push_back(reward);
}

void Reward::addLootDrop(const LootDrop& drop)
{
    if (drop.rewardId().empty()) return;
    addReward(*RewardInfoFactory::instance().getConfig(drop.rewardId()));
}

void Reward::addLoot(const std::string& lootId, int64_t count)
{
    m_extraLoot[lootId] += count;
}

bool Reward::removeEmptyLoot()
{
    return std::erase_if(m_extraLoot, [](const auto& entry) { return entry.second <= 0; }) > 0;
}

const RewardInfo* Reward::base() const
{
    if (m_baseId.empty()) return nullptr;
    return RewardInfoFactory::instance().getConfig(m_baseId);
}

std::unique_ptr<RewardInfo> Reward::flatten(bool resolveCombatants) const
{
    const RewardInfo* start = base();
    auto result = start ? std::make_unique<RewardInfo>(*start) : std::make_unique<RewardInfo>();
    for (const RewardInfo& extra : m_extraRewards) result->add(extra);
    for (const auto& [lootId, count] : m_extraLoot) result->loot[lootId] += count;
    // Heroes the player already owns become their duplicate loot.
    if (resolveCombatants) {
        if (const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal())
            player->combatantCollection().convertDuplicateCombatants(*result);
    }
    return result;
}

bool Reward::isEmpty() const
{
    const std::unique_ptr<RewardInfo> flat = flatten(true);
    for (const auto& [lootId, count] : flat->loot)
        if (count > 0) return false;
    return flat->currencies.isZero();
}

bool Reward::showFeaturedModal() const
{
    const RewardInfo* info = base();
    if (!info || info->m_featuredModalId.empty() || !info->m_showFeaturedModalPredicate.evaluate()) return false;
    ActionPerformer::performAction("showFeaturedModal", info->m_featuredModalId);
    return true;
}

void Reward::saveTo(KestrinMessages::ZOReward& message) const
{
    RewardRecord record;
    record.baseRewardId = m_baseId;
    const auto& names = Wallet::currencyTypes();
    for (const RewardInfo& extra : m_extraRewards) {
        RewardRecord::Extra saved;
        saved.xp = extra.m_xp;
        saved.eventXp = extra.m_eventXp;
        for (std::size_t i = 0; i < names.size() && i < extra.currencies.size(); ++i)
            saved.currencies[names[i]] = extra.currencies.at(i);
        record.extras.push_back(std::move(saved));
    }
    for (const auto& [lootId, count] : m_extraLoot) record.extraLoot[lootId] = int32_t(count);
    record.flag = m_flag;
    record.write(message);
}

bool Reward::loadFrom(const KestrinMessages::ZOReward& message)
{
    const RewardRecord record = RewardRecord::read(message);
    if (!record.baseRewardId.empty()) {
        if (!RewardInfoFactory::instance().hasConfig(record.baseRewardId)) {
            VRN_CLOG_NAMED("Reward", "Saved reward '%s' is no longer configured; dropped",
                           record.baseRewardId.c_str());
            return false;
        }
        m_baseId = record.baseRewardId;
    }
    for (const RewardRecord::Extra& saved : record.extras) {
        RewardInfo extra;
        extra.m_xp = saved.xp;
        extra.m_eventXp = saved.eventXp;
        for (const auto& [type, amount] : saved.currencies) extra.currencies.addAmount(type, amount, false);
        m_extraRewards.push_back(std::move(extra));
    }
    for (const auto& [lootId, count] : record.extraLoot) m_extraLoot[lootId] = count;
    m_flag = record.flag;
    return true;
}

}  // namespace Vrn
