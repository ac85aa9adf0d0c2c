// The loot that a list of drops can give, and what a payout (a rent building's among them) shows.

#include "LootDrop.h"
#include "LootDropFactory.h"
#include "LootFactory.h"
#include "Rent.h"
#include "RentBuilding.h"
#include "Reward.h"
#include "RewardInfo.h"
#include "RewardInfoFactory.h"
#include "ZOCurrencies.h"
#include "ZOEventManager.h"
#include "ZOPlayerServices.h"
#include "ZOUtils.h"

namespace Vrn::ZOUtils {

namespace detail {

PayoutSummary payoutIconAndAmount(const Reward& payout)
{
    const std::unique_ptr<RewardInfo> reward = payout.flatten(true);
    if (!reward->loot.empty()) {
        const auto& [lootId, count] = *reward->loot.begin();
        return {LootFactory::instance().getConfig(lootId)->missionIcon, count};
    }
    const ZOCurrencies& currencies = ZOCurrencies::instance();
    if (const auto [type, amount] = reward->currencies.getFirstCurrencyType(); amount > 0)
        return {currencies.getIcon(type), amount};
    if (reward->m_eventXp > 0) return {currencies.getIcon(ZOCurrencies::kXpEvent), reward->m_eventXp};
    return {currencies.getIcon(ZOCurrencies::kXpRegular), reward->m_xp};
}

Reward rentPayout(const Rent& rent)
{
    RewardInfo info;
    info.currencies = rent.amounts();
    bool eventXp = false;
    if (const ZOPlayerServices* player = ZOPlayerServices::local(); player && !rent.eventId().empty()) {
        const ZOEventManager& events = player->eventManager();
        eventXp = events.hasActiveEvent() && events.getCurrentEventId() == rent.eventId();
    }
    (eventXp ? info.m_eventXp : info.m_xp) = rent.xp();
    Reward payout;
    payout.addReward(info);
    return payout;
}

}  // namespace detail

std::vector<LootPair> getLootFromDrops(const std::vector<std::string>& dropIds, const LootFilter& filter)
{
    std::vector<LootPair> result;
    for (const std::string& dropId : dropIds) {
        const LootDrop* drop = LootDropFactory::instance().getConfig(dropId);
        const RewardInfo* reward = RewardInfoFactory::instance().getConfig(drop->rewardId());
        std::vector<LootPair> kept;
        for (const auto& [lootId, count] : reward->loot) {
            const LootItem* item = LootFactory::instance().getConfig(lootId);
            if (!filter || filter(*item)) kept.emplace_back(item, count);
        }
        if (drop->isEligible()) result.insert(result.end(), kept.begin(), kept.end());
    }
    return result;
}

std::vector<LootTriple> getLootFromEligibleDrops(const std::vector<std::string>& dropIds)
{
    std::vector<LootTriple> result;
    LootDropFactory& drops = LootDropFactory::instance();
    RewardInfoFactory& rewards = RewardInfoFactory::instance();
    for (const std::string& dropId : dropIds) {
        if (!drops.hasConfig(dropId)) continue;
        const LootDrop* drop = drops.getConfig(dropId);
        if (!drop->isEligible() || !rewards.hasConfig(drop->rewardId())) continue;
        for (const auto& [lootId, count] : rewards.getConfig(drop->rewardId())->loot)
            result.push_back({LootFactory::instance().getConfig(lootId), drop, count});
    }
    return result;
}

PayoutSummary getRentPayoutIconAndAmount(const RentBuilding& building)
{
    return detail::payoutIconAndAmount(detail::rentPayout(building.rent()));
}

}  // namespace Vrn::ZOUtils
