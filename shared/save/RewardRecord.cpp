#include "save/RewardRecord.h"

#include "Torvik.pb.h"
#include "save/PairFields.h"

namespace Vrn {

void RewardRecord::write(KestrinMessages::ZOReward& out) const
{
    if (!baseRewardId.empty()) out.set_base_reward_id(baseRewardId);
    for (const auto& extra : extras) {
        auto& info = *out.add_extra_rewards();
        info.set_xp(extra.xp);
        PairFields::write(extra.currencies, *info.mutable_currencies()->mutable_amounts());
        info.set_event_xp(extra.eventXp);
    }
    PairFields::write(extraLoot, *out.mutable_extra_loot());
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
        PairFields::readLastWins(info.currencies().amounts(), extra.currencies);
        record.extras.push_back(std::move(extra));
    }
    PairFields::readLastWins(in.extra_loot(), record.extraLoot);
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
