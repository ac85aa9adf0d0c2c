#include "save/RewardBoxRecord.h"

#include <algorithm>
#include <set>
#include <utility>

#include "common/DLog.h"
#include "save/SaveChain.h"

namespace Vrn {

void RewardBoxRecord::write(KestrinMessages::Entity& entity, const std::vector<std::string>& activeSessions) const
{
    const bool active =
        std::find(activeSessions.begin(), activeSessions.end(), sessionId) != activeSessions.end();
    const bool consistent = sessionId.empty() ? sessionTimeRemaining <= 0
                                              : (active ? sessionTimeRemaining > 0 : sessionTimeRemaining <= 0);
    if (!consistent) VRN_FAIL("Session %s has bad time %f", sessionId.c_str(), sessionTimeRemaining);

    auto& out = SaveChain::buildingKind(entity, KestrinMessages::reward_box);
    bundle.write(*out.mutable_reward_bundle());
    out.set_session_id(sessionId);
    out.set_session_time_remaining(sessionTimeRemaining);
    std::set<std::string> written;
    for (const auto& id : activeActionIds) {
        if (written.insert(id).second) out.add_active_action_ids(id);
    }
}

RewardBoxRecord RewardBoxRecord::read(const KestrinMessages::Entity& entity, const RewardBoxRecord& current)
{
    const auto& in = SaveChain::buildingKind(std::as_const(entity), KestrinMessages::reward_box);
    RewardBoxRecord box = current;
    if (in.has_reward_bundle()) box.bundle = RewardRecord::read(in.reward_bundle());
    bool fromWholeSeconds = false;
    if (in.has_session_time_remaining()) {
        box.sessionTimeRemaining = in.session_time_remaining();
    } else if (in.has_session_time_whole()) {
        box.sessionTimeRemaining = static_cast<double>(in.session_time_whole());
        fromWholeSeconds = true;
    }
    if (in.has_session_id()) {
        box.sessionId = in.session_id();
        if (fromWholeSeconds && box.sessionTimeRemaining <= 0) box.sessionTimeRemaining = 1;
    }
    box.activeActionIds.assign(in.active_action_ids().begin(), in.active_action_ids().end());
    return box;
}

namespace RewardBoxSessions {

void write(const std::vector<std::string>& activeSessions, KestrinMessages::RewardBoxManager& out)
{
    for (const auto& id : activeSessions) out.add_active_session_ids(id);
}

void read(const KestrinMessages::RewardBoxManager& in, std::vector<std::string>& activeSessions)
{
    activeSessions.insert(activeSessions.end(), in.active_session_ids().begin(), in.active_session_ids().end());
}

}  // namespace RewardBoxSessions

}  // namespace Vrn
