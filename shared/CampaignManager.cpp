#include "CampaignManager.h"

#include <utility>

#include "common/DLog.h"

namespace Vrn {

namespace Campaign {

const NodeGroupInfo& MapInfo::getNodeGroup(const std::string& groupId) const
{
    for (const NodeGroupInfo& group : nodeGroups)
        if (group.id == groupId) return group;
    VRN_FAIL("Node group '%s' not found in Map '%s'", groupId.c_str(), id.c_str());
}

const MapInfo& Info::getMap(const std::string& mapId) const
{
    for (const MapInfo& map : maps)
        if (map.id == mapId) return map;
    VRN_FAIL("Map '%s' not found in campaign '%s'", mapId.c_str(), id.c_str());
}

}  // namespace Campaign

CampaignManager& CampaignManager::instance()
{
    static CampaignManager manager;
    return manager;
}

const Campaign::Info& CampaignManager::getCampaign(const std::string& campaignId) const
{
    static const Campaign::Info empty;
    const auto found = m_campaigns.find(campaignId);
    return found == m_campaigns.end() ? empty : found->second;
}

const Campaign::NodeInfo& CampaignManager::getNode(const std::string& nodeId) const
{
    const auto found = m_nodes.find(nodeId);
    if (found == m_nodes.end()) VRN_FAIL("Node '%s' unrecognized.", nodeId.c_str());
    return found->second;
}

void CampaignManager::setCampaigns(std::vector<Campaign::Info> campaigns)
{
    m_campaigns.clear();
    for (Campaign::Info& campaign : campaigns) {
        std::string id = campaign.id;
        m_campaigns.emplace(std::move(id), std::move(campaign));
    }
}

void CampaignManager::setNodes(std::vector<Campaign::NodeInfo> nodes)
{
    m_nodes.clear();
    for (Campaign::NodeInfo& node : nodes) {
        std::string id = node.id;
        m_nodes.emplace(std::move(id), std::move(node));
    }
}

}  // namespace Vrn
