#pragma once
// A character action animation sequence ("CharAnimSequence" binary records, keyed by
// "sequenceId"): a small directed graph of nodes joined by weighted edges that a character or a
// building plays while it performs an action, with its entry edges, its ending and the props it
// attaches. Owns its edges and nodes; read once and then shared by every runner that plays it.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/BsonView.h"
#include "view/CharActionEdge.h"
#include "view/CharActionNode.h"

namespace Vrn {

// Who plays a sequence.
enum class CharAnimSequenceType : int { Character = 0, Building = 1, Invalid = -1 };

// "Character", "Building", or Invalid for any other text.
CharAnimSequenceType charAnimSequenceTypeFromString(std::string_view name);

class CharActionAnimSequence {
public:
    // Nodes by id, in byte-wise id order (the game's planner counts positions in this order).
    using Nodes = std::map<std::string, std::unique_ptr<CharActionNode>>;

    CharActionAnimSequence() = default;
    CharActionAnimSequence(const CharActionAnimSequence&) = delete;
    CharActionAnimSequence& operator=(const CharActionAnimSequence&) = delete;

    // Reading (the binary factory calls initFromBson)
    void initFromBson(const Bson::View& view) { readBson(view); }
    void readBson(const Bson::View& view);

    // Construction in code (sequences the game builds itself)
    // Adds the node; an empty or duplicate id is reported and the node dropped.
    void addNode(std::unique_ptr<CharActionNode> node);
    void setSequenceId(std::string id) { m_sequenceId = std::move(id); }
    // Replaces (and destroys) the start edge.
    void setStartEdge(std::unique_ptr<CharActionEdge> edge) { m_startEdge = std::move(edge); }

    // Nodes
    const Nodes& nodes() const { return m_nodes; }
    // Fatal "Trying to get non-existent node '%s' in sequence '%s'" for an unknown id.
    CharActionNode& getNode(const std::string& nodeId) const;
    // Null for an unknown id.
    CharActionNode* findNode(const std::string& nodeId) const;

    // What the sequence needs
    // Prop model ids and animation ids of the start, end and starting edges and of every node
    // (the load edge is not visited); the spare set is handed to the nodes.
    void collectAssetNames(std::set<std::string>& modelIds, std::set<std::string>& animationIds,
                           std::set<std::string>& spare) const;
    // The files of every node (their edges and animations).
    void collectAssetFiles(std::set<std::string>& files) const;
    // Walks the graph from the start edge's node; an edge to a missing node is fatal. Gives 0
    // for dead ends only, 1 for some other loop, 2 for a loop back to the start, 3 when a stop
    // node is reached.
    int validateReachableNodes() const;

    // The record
    CharAnimSequenceType type() const { return m_type; }
    const std::string& sequenceId() const { return m_sequenceId; }
    const std::string& timeoutNodeId() const { return m_timeoutNodeId; }
    bool canInteruptIntro() const { return m_canInteruptIntro; }
    const std::optional<bool>& isOneShot() const { return m_isOneShot; }
    const std::vector<CharActionEdge>& startingEdges() const { return m_startingEdges; }
    const CharActionEdge* startEdge() const { return m_startEdge.get(); }
    const CharActionEdge* loadEdge() const { return m_loadEdge.get(); }
    const CharActionEdge* endEdge() const { return m_endEdge.get(); }
    bool skipEndingAction() const { return m_skipEndingAction; }
    const std::set<std::string>& characterPropModelIds() const { return m_characterPropModelIds; }
    const std::set<std::string>& buildingPropModelIds() const { return m_buildingPropModelIds; }

private:
    void readEnding(const Bson::View& data);
    void collectPropIds(const CharActionEdge& edge);
    int visit(const CharActionNode& node, int best, std::set<std::string>& unvisited) const;

    CharAnimSequenceType m_type = CharAnimSequenceType::Character;
    std::string m_sequenceId;
    std::string m_timeoutNodeId;
    bool m_canInteruptIntro = true;
    std::optional<bool> m_isOneShot;
    std::vector<CharActionEdge> m_startingEdges;
    std::unique_ptr<CharActionEdge> m_startEdge;
    std::unique_ptr<CharActionEdge> m_loadEdge;
    std::unique_ptr<CharActionEdge> m_endEdge;
    bool m_skipEndingAction = false;
    std::set<std::string> m_characterPropModelIds;
    std::set<std::string> m_buildingPropModelIds;
    Nodes m_nodes;
};

}  // namespace Vrn
