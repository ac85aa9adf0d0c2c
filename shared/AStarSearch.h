#pragma once
// A* searches over a graph, generic over it: one with a single goal (AStarSearch) and one with a
// goal set (AStarMultiGoalSearch). The graph gives nodes, neighbours, the heuristic and the order
// of its open heap; the node store gives and recycles the nodes. A search keeps the last path it
// found, start first, until its next run.

#include <cstdint>
#include <deque>
#include <limits>
#include <utility>
#include <vector>

#include "AStarNodeStore.h"

namespace Vrn {

template <typename Graph>
class AStarSearchCore {
public:
    using Node = typename Graph::Node;
    using Store = AStarNodeStore<Node>;

    AStarSearchCore(Graph* graph, Store* store) : m_graph(graph), m_store(store) {}

    int32_t maxSteps = std::numeric_limits<int32_t>::max();
    float maxCost = std::numeric_limits<float>::max();
    std::deque<Node> pathToGoal;

    bool found() const { return m_found; }

protected:
    // The search loop; isGoal (node) tells a goal, heuristic (node) sets h, f and steps.
    template <typename IsGoal, typename Heuristic>
    bool search(Node* start, IsGoal isGoal, Heuristic heuristic)
    {
        if (!m_graph->isValid(start)) return false;
        m_store->reset();
        m_found = false;
        pathToGoal.clear();
        push(start);
        Node* goal = nullptr;
        std::vector<Node*> next;
        while (!m_store->open.empty()) {
            Node* current = popBest();
            if (!current) break;
            if (isGoal(*current)) {
                m_found = true;
                close(current);
                goal = current;
                break;
            }
            next.clear();
            m_graph->neighbours(*current, next);
            for (Node* neighbour : next) {
                if (closedNoWorse(*neighbour)) {
                    m_store->release(neighbour);
                    continue;
                }
                neighbour->parent = current;
                heuristic(*neighbour);
                if (neighbour->steps > maxSteps || neighbour->f > maxCost)
                    m_store->release(neighbour);
                else
                    push(neighbour);
            }
            close(current);
        }
        if (!m_found) return false;
        for (const Node* node = goal; node && node->parent; node = node->parent) pathToGoal.push_front(*node);
        pathToGoal.push_front(*start);
        return true;
    }

    Graph* m_graph;
    Store* m_store;
    bool m_found = false;

private:
    bool closedNoWorse(const Node& node) const
    {
        const auto found = m_store->closed.find(node.index);
        return found != m_store->closed.end() && !(found->second->g > node.g);
    }
    // Binary heap with the best node on top: append and sift up.
    void push(Node* node)
    {
        std::vector<Node*>& heap = m_store->open;
        heap.push_back(node);
        std::size_t i = heap.size() - 1;
        while (i > 0) {
            const std::size_t parent = (i - 1) / 2;
            if (!Graph::ranksBehind(*heap[parent], *heap[i])) break;
            std::swap(heap[parent], heap[i]);
            i = parent;
        }
    }
    // Swap the top with the last node, sift down, take the last.
    Node* popTop()
    {
        std::vector<Node*>& heap = m_store->open;
        std::swap(heap.front(), heap.back());
        Node* top = heap.back();
        heap.pop_back();
        const std::size_t size = heap.size();
        std::size_t i = 0;
        for (;;) {
            const std::size_t left = 2 * i + 1;
            const std::size_t right = left + 1;
            std::size_t best = i;
            if (left < size && Graph::ranksBehind(*heap[best], *heap[left])) best = left;
            if (right < size && Graph::ranksBehind(*heap[best], *heap[right])) best = right;
            if (best == i) break;
            std::swap(heap[i], heap[best]);
            i = best;
        }
        return top;
    }
    // The best open node that no closed node of its index beats; worse ones go back to the pool.
    Node* popBest()
    {
        while (!m_store->open.empty()) {
            Node* node = popTop();
            if (closedNoWorse(*node)) {
                m_store->release(node);
                continue;
            }
            return node;
        }
        return nullptr;
    }
    void close(Node* node)
    {
        m_store->closed[node->index] = node;
        m_store->closedList.push_back(node);
    }
};

template <typename Graph>
class AStarSearch : public AStarSearchCore<Graph> {
public:
    using Node = typename Graph::Node;
    using AStarSearchCore<Graph>::AStarSearchCore;

    // True when a path from start to the goal's index was found; start belongs to the store after.
    bool run(Node* start, const Node& target)
    {
        goal = target;
        Graph* graph = this->m_graph;
        return this->search(
            start, [this](const Node& node) { return node.index == goal.index; },
            [this, graph](Node& node) { graph->goalDistance(node, goal); });
    }

    Node goal;
};

template <typename Graph>
class AStarMultiGoalSearch : public AStarSearchCore<Graph> {
public:
    using Node = typename Graph::Node;
    using AStarSearchCore<Graph>::AStarSearchCore;

    // As AStarSearch, ending at the first node whose index is that of any goal.
    bool run(Node* start, std::vector<Node> targets)
    {
        goals = std::move(targets);
        Graph* graph = this->m_graph;
        return this->search(
            start,
            [this](const Node& node) {
                for (const Node& goal : goals)
                    if (node.index == goal.index) return true;
                return false;
            },
            [this, graph](Node& node) { graph->goalDistance(node, goals); });
    }

    std::vector<Node> goals;
};

}  // namespace Vrn
