#pragma once
// The campaign catalogue: campaigns, their maps and node groups, and the campaign nodes by id.
// Records are kept by value; references stay valid until the catalogue is replaced.

#include <map>
#include <string>
#include <vector>

namespace Vrn {

namespace Campaign {

class NodeInfo {
public:
    std::string id;
    // The key of the node's "CombatArena" record.
    std::string arenaId;
};

class NodeGroupInfo {
public:
    std::string id;
};

class MapInfo {
public:
    // The first group of the id; fatal "Node group '<id>' not found in Map '<map id>'".
    const NodeGroupInfo& getNodeGroup(const std::string& groupId) const;

    std::string id;
    std::vector<NodeGroupInfo> nodeGroups;
};

class Info {
public:
    // The first map of the id; fatal "Map '<id>' not found in campaign '<campaign id>'".
    const MapInfo& getMap(const std::string& mapId) const;

    std::string id;
    std::vector<MapInfo> maps;
};

// A campaign battle of the node starts.
struct NodeStarted {
    const NodeInfo* node = nullptr;
};

}  // namespace Campaign

using CampaignInfo = Campaign::Info;
using CampaignMapInfo = Campaign::MapInfo;

class CampaignManager {
public:
    static CampaignManager& instance();

    // The campaign of the id; an unknown id gives the shared empty campaign.
    const Campaign::Info& getCampaign(const std::string& campaignId) const;
    // Fatal "Node '<id>' unrecognized." for an unknown id.
    const Campaign::NodeInfo& getNode(const std::string& nodeId) const;

    // Replaces the catalogue.
    void setCampaigns(std::vector<Campaign::Info> campaigns);
    void setNodes(std::vector<Campaign::NodeInfo> nodes);

private:
    std::map<std::string, Campaign::Info> m_campaigns;
    std::map<std::string, Campaign::NodeInfo> m_nodes;
};

}  // namespace Vrn
