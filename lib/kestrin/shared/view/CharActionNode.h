#pragma once
// A node of a character action sequence: what the character does while the node is current,
// and the weighted edges out of it. Abstract; the kinds say what plays. Owns its edges.

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/BsonView.h"
#include "view/CharActionEdge.h"

namespace Vrn {

class CharActionNode {
public:
    // Reads "nodeId", "propAdvancementId" and "edges", checking the number of edges against
    // the kind's minimum (fatal when short) and normalising the weights.
    CharActionNode(const Bson::View& view, std::size_t minimumEdges);
    // A node with an id and nothing else.
    explicit CharActionNode(std::string nodeId);
    virtual ~CharActionNode() = default;
    CharActionNode(const CharActionNode&) = delete;
    CharActionNode& operator=(const CharActionNode&) = delete;

    // What the node plays and needs
    // The animation the node plays; empty for kinds that play none.
    virtual const std::string& animationName() const = 0;
    // Adds the files of the props and animations that the edges (and the node) use.
    virtual void collectAssetFiles(std::set<std::string>& files) const;
    // Adds the prop model ids and animation ids that the edges (and the node) use; the spare
    // set is filled by no kind here.
    virtual void collectAssetNames(std::set<std::string>& modelIds, std::set<std::string>& animationIds,
                                   std::set<std::string>& spare) const;

    // Edges
    const std::vector<CharActionEdge>& edges() const { return m_edges; }
    // Appends the edge and normalises the weights; an edge without destination is reported and
    // not added.
    void addEdge(CharActionEdge edge);
    // One edge at random by weight; fatal "No edges found" without edges.
    const CharActionEdge& pickEdge() const;
    // The first edge to the destination; fatal when there is none.
    const CharActionEdge& getEdge(const std::string& destinationId) const;
    // Whether every edge leads to the node (true without edges).
    bool allEdgesLeadTo(const std::string& nodeId) const;

    // The record
    const std::string& nodeId() const { return m_nodeId; }
    const std::string& propAdvancementId() const { return m_propAdvancementId; }
    void setPropAdvancementId(std::string id) { m_propAdvancementId = std::move(id); }

    // What the game's planner stores in the node
    float animationDuration() const { return m_animationDuration; }
    void setAnimationDuration(float seconds) { m_animationDuration = seconds; }
    float timeToTimeoutNode() const { return m_timeToTimeoutNode; }
    void setTimeToTimeoutNode(float seconds) { m_timeToTimeoutNode = seconds; }
    const std::string& nextNodeTowardTimeout() const { return m_nextNodeTowardTimeout; }
    void setNextNodeTowardTimeout(std::string id) { m_nextNodeTowardTimeout = std::move(id); }

    // The shared empty name of kinds that play nothing.
    static const std::string& noAnimation();

protected:
    // Weights scaled to total 100.01 (unless they total exactly 100).
    void normaliseWeights();

    std::string m_propAdvancementId;
    std::string m_nodeId;
    float m_animationDuration = 0.0f;
    float m_timeToTimeoutNode = 0.0f;
    std::string m_nextNodeTowardTimeout;
    std::vector<CharActionEdge> m_edges;
};

// Reads "type" and builds the node of that kind from the document; an unknown type is fatal.
std::unique_ptr<CharActionNode> newCharActionNode(const Bson::View& view);

}  // namespace Vrn
