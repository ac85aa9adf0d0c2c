#include "CharAnimSequenceAStar.h"

#include <map>

#include "AStarSearch.h"
#include "common/DLog.h"
#include "view/CharActionAnimSequence.h"
#include "view/CharActionNode.h"

namespace Vrn {

namespace {

// The search over every node reachable backwards from the start: no goal ever holds.
class UniformCostSearch : public AStarSearchCore<CharAnimSequenceAStar> {
public:
    using AStarSearchCore::AStarSearchCore;
    void run(Node* start)
    {
        search(
            start, [](const Node&) { return false; },
            [](Node& node) { CharAnimSequenceAStar::combineCost(node, *node.parent); });
    }
};

}  // namespace

CharAnimSequenceAStar::CharAnimSequenceAStar(std::shared_ptr<CharActionAnimSequence> sequence)
    : m_sequence(std::move(sequence))
{
    if (!m_sequence) return;
    const CharActionAnimSequence::Nodes& nodes = m_sequence->nodes();
    std::map<const CharActionNode*, int32_t> positions;
    for (const auto& [id, node] : nodes) {
        positions.emplace(node.get(), static_cast<int32_t>(m_vertices.size()));
        m_vertices.push_back(Vertex{node.get(), {}});
    }
    // Edges followed backwards; edges to unknown ids and to the node itself are left out.
    for (const auto& [id, node] : nodes) {
        const int32_t from = positions.at(node.get());
        for (const CharActionEdge& edge : node->edges()) {
            const CharActionNode* to = m_sequence->findNode(edge.m_destinationId);
            if (!to || to == node.get()) continue;
            m_vertices[static_cast<std::size_t>(positions.at(to))].predecessors.push_back(from);
        }
    }
}

CharAnimSequenceAStar::~CharAnimSequenceAStar() = default;

bool CharAnimSequenceAStar::isValid(const Node* node) const
{
    return node && node->index >= 0 && static_cast<std::size_t>(node->index) < m_vertices.size();
}

CharAnimSequenceAStar::Node* CharAnimSequenceAStar::allocNode()
{
    Node* node = m_store.takeFromPool();
    if (!node) node = new Node;
    *node = Node();
    return node;
}

CharAnimSequenceAStar::Node* CharAnimSequenceAStar::makeNode(const std::string& nodeId)
{
    for (std::size_t i = 0; i < m_vertices.size(); ++i) {
        if (m_vertices[i].node->nodeId() != nodeId) continue;
        Node* node = allocNode();
        node->index = static_cast<int32_t>(i);
        node->g = node->f = m_vertices[i].node->animationDuration();
        return node;
    }
    VRN_FAIL("No node with id '%s' in character sequence '%s'", nodeId.c_str(),
             m_sequence ? m_sequence->sequenceId().c_str() : "");
}

void CharAnimSequenceAStar::neighbours(const Node& node, std::vector<Node*>& out)
{
    for (const int32_t predecessor : m_vertices[static_cast<std::size_t>(node.index)].predecessors) {
        Node* next = allocNode();
        next->index = predecessor;
        next->g = next->f = m_vertices[static_cast<std::size_t>(predecessor)].node->animationDuration();
        out.push_back(next);
    }
}

void CharAnimSequenceAStar::combineCost(Node& child, const Node& parent)
{
    child.g += parent.g;
    child.f = child.g;
}

void CharAnimSequenceAStar::search(const std::string& timeoutNodeId)
{
    Node* start = makeNode(timeoutNodeId);
    start->g = start->f = 0.0f;
    UniformCostSearch searcher(this, &m_store);
    searcher.run(start);
    applyResults();
}

void CharAnimSequenceAStar::applyResults()
{
    std::map<int32_t, const Node*> kept;
    for (const Node* node : m_store.closedList) {
        const auto [it, inserted] = kept.emplace(node->index, node);
        if (!inserted) {
            if (!(node->f < it->second->f)) continue;
            it->second = node;
        }
        if (!node->parent) continue;
        CharActionNode* target = m_vertices[static_cast<std::size_t>(node->index)].node;
        target->setNextNodeTowardTimeout(m_vertices[static_cast<std::size_t>(node->parent->index)].node->nodeId());
        target->setTimeToTimeoutNode(node->f);
    }
}

}  // namespace Vrn
