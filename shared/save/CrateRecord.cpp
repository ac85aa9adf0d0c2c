#include "save/CrateRecord.h"

#include "Torvik.pb.h"

namespace Vrn {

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
