#include "SavedDocumentQueries.h"

#include "Torvik.pb.h"

namespace Vrn {

bool hasSavedCampaignProgress(const KestrinMessages::Player& saved)
{
    const KestrinMessages::ZOPlayer& player = saved.GetExtension(KestrinMessages::zo_player);
    if (player.has_needs_all_config() && player.needs_all_config()) return true;
    for (const KestrinMessages::CampaignNodeProgress& node : player.campaign_progress().node_progress())
        if (node.times_completed() >= 1) return true;
    return false;
}

std::vector<std::string> savedEventManagerStrings(const KestrinMessages::Player& saved)
{
    const auto& finished = saved.GetExtension(KestrinMessages::zo_player).event_manager().finished_event_ids();
    return std::vector<std::string>(finished.begin(), finished.end());
}

}  // namespace Vrn
