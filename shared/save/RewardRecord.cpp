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

}  // namespace Vrn
