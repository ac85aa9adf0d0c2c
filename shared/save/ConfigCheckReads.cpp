#include "save/ConfigCheckReads.h"

#include <algorithm>

#include "Torvik.pb.h"

namespace Vrn::ConfigCheckReads {

bool needsAllConfig(const KestrinMessages::ZOPlayer& player)
{
    return player.has_needs_all_config() && player.needs_all_config();
}

bool hasCompletedCampaignNode(const KestrinMessages::ZOPlayer& player)
{
    const auto& nodes = player.campaign_progress().node_progress();
    return std::any_of(nodes.begin(), nodes.end(), [](const auto& node) { return node.times_completed() >= 1; });
}

std::vector<std::string> finishedEventIds(const KestrinMessages::ZOPlayer& player)
{
    const auto& ids = player.event_manager().finished_event_ids();
    return {ids.begin(), ids.end()};
}

}  // namespace Vrn::ConfigCheckReads
