#include "save/RewardRecord.h"

#include "Torvik.pb.h"

namespace Vrn {

void RewardRecord::write(KestrinMessages::ZOReward& out) const
{
    if (!baseRewardId.empty()) out.set_base_reward_id(baseRewardId);
    for (const auto& extra : extras) {
        auto& info = *out.add_extra_rewards();
        info.set_xp(extra.xp);
        auto& price = *info.mutable_currencies();
        for (const auto& [key, amount] : extra.currencies) {
            auto& entry = *price.add_amounts();
            entry.set_key(key);
            entry.set_value(amount);
        }
        info.set_event_xp(extra.eventXp);
    }
    for (const auto& [id, count] : extraLoot) {
        auto& entry = *out.add_extra_loot();
        entry.set_key(id);
        entry.set_value(count);
    }
    out.set_bool_4(flag);
}

RewardRecord RewardRecord::read(const KestrinMessages::ZOReward& in)
{
    RewardRecord record;
    record.baseRewardId = in.base_reward_id();
    for (const auto& info : in.extra_rewards()) {
        Extra extra;
        extra.xp = info.xp();
        extra.eventXp = info.event_xp();
        for (const auto& entry : info.currencies().amounts()) extra.currencies[entry.key()] = entry.value();
        record.extras.push_back(std::move(extra));
    }
    for (const auto& entry : in.extra_loot()) record.extraLoot[entry.key()] = entry.value();
    record.flag = in.bool_4();
    return record;
}

void CrateRecord::write(KestrinMessages::CrateReward& out) const
{
    reward.write(*out.mutable_reward());
    out.set_loot_granted(lootGranted);
    auto& tracking = *out.mutable_tracking();
    tracking.set_event_name(eventName);
    tracking.set_object(object);
    tracking.set_kingdom(kingdom);
    tracking.set_custom_2(custom2);
    out.set_mission_id(missionId);
}

CrateRecord CrateRecord::read(const KestrinMessages::CrateReward& in)
{
    CrateRecord crate;
    crate.reward = RewardRecord::read(in.reward());
    std::erase_if(crate.reward.extraLoot, [](const auto& entry) { return entry.second <= 0; });
    crate.lootGranted = in.loot_granted();
    crate.eventName = in.tracking().event_name();
    crate.object = in.tracking().object();
    crate.kingdom = in.tracking().kingdom();
    crate.custom2 = in.tracking().custom_2();
    crate.missionId = in.mission_id();
    return crate;
}

}  // namespace Vrn
