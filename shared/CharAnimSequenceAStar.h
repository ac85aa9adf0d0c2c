#pragma once
// The graph of a character animation sequence as the A* search sees it: one vertex per node (in
// node-id order) with the nodes that have an edge to it as its neighbours, so a search from the
// sequence's timeout node walks backwards to every node that leads there. A node costs its
// animation's duration and the heuristic is zero: with no goal the search is a uniform-cost
// search of the whole graph. The results give each node its next node toward the timeout node
// and the time of that way. Search nodes are pooled. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AStarNodeStore.h"

namespace Vrn {

class CharActionAnimSequence;
class CharActionNode;

class CharAnimSequenceAStar {
public:
    // A search node: f is the estimate (equal to the cost g); steps stays 1.
    struct Node {
        Node* parent = nullptr;
        int32_t index = -1;
        float g = 0.0f;
        float f = 0.0f;
        int32_t steps = 1;
    };
    using Store = AStarNodeStore<Node>;

    explicit CharAnimSequenceAStar(std::shared_ptr<CharActionAnimSequence> sequence);
    ~CharAnimSequenceAStar();
    CharAnimSequenceAStar(const CharAnimSequenceAStar&) = delete;
    CharAnimSequenceAStar& operator=(const CharAnimSequenceAStar&) = delete;

    // The graph as the search asks it.
    bool isValid(const Node* node) const;
    // A node for the vertex of the node id, costing that node's duration; fatal for an unknown id.
    Node* makeNode(const std::string& nodeId);
    // One new node per predecessor of the node's vertex, costing the predecessor's duration.
    void neighbours(const Node& node, std::vector<Node*>& out);
    static void combineCost(Node& child, const Node& parent);
    static float heuristic(const Node&) { return 0.0f; }
    // The open heap's order: a node with the larger estimate sinks.
    static bool ranksBehind(const Node& a, const Node& b) { return a.f > b.f; }
    Node* allocNode();

    // The whole search from the node id (its cost 0), then the results written into the nodes.
    void search(const std::string& timeoutNodeId);
    // Writes, for each node closed with a parent, its next node toward the timeout node and the
    // time of that way; the timeout node and unreached nodes keep their values.
    void applyResults();

    std::size_t vertexCount() const { return m_vertices.size(); }
    const std::vector<int32_t>& predecessors(std::size_t vertex) const { return m_vertices[vertex].predecessors; }
    Store& store() { return m_store; }

private:
    struct Vertex {
        CharActionNode* node = nullptr;
        std::vector<int32_t> predecessors;
    };

    std::shared_ptr<CharActionAnimSequence> m_sequence;
    std::vector<Vertex> m_vertices;
    Store m_store;
};

}  // namespace Vrn
