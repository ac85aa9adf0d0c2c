#pragma once
// The node store of the A* searches, generic over the node type: the pool of nodes free for
// reuse, the open heap, the closed map (node index to the node closed last for it) and the
// closed list. It owns every node held in any of them; a node taken out of the pool belongs to
// whoever took it until it is handed back or pushed into the open heap.

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Vrn {

template <typename Node>
class AStarNodeStore {
public:
    AStarNodeStore() { closed.max_load_factor(1.0f); }
    ~AStarNodeStore()
    {
        reset();
        for (Node* node : pool) delete node;
    }
    AStarNodeStore(const AStarNodeStore&) = delete;
    AStarNodeStore& operator=(const AStarNodeStore&) = delete;

    // Every node of the open heap and of the closed list goes back to the pool.
    void reset()
    {
        pool.insert(pool.end(), open.begin(), open.end());
        pool.insert(pool.end(), closedList.begin(), closedList.end());
        open.clear();
        closed.clear();
        closedList.clear();
    }
    // The last pooled node, or null when the pool is empty.
    Node* takeFromPool()
    {
        if (pool.empty()) return nullptr;
        Node* node = pool.back();
        pool.pop_back();
        return node;
    }
    void release(Node* node) { pool.push_back(node); }

    std::vector<Node*> pool;
    std::vector<Node*> open;
    std::unordered_map<int32_t, Node*> closed;
    std::vector<Node*> closedList;
};

}  // namespace Vrn
