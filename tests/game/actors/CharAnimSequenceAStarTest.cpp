// The fastest way from every node of a character sequence to its timeout node: a uniform-cost
// search backwards from the timeout node over the nodes' animation durations.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CharAnimSequenceAStar.h"
#include "support/FailureText.h"
#include "view/CharActionAnimSequence.h"
#include "view/CharActionAnimationNode.h"

namespace ActorsTest {
namespace {

using Vrn::CharActionAnimSequence;
using Vrn::CharAnimSequenceAStar;

struct NodeEntry {
    std::string id;
    float duration;
    std::vector<std::string> edges;
};

// A sequence of animation nodes with the durations and edges given; each node starts with the
// marks "old" and -1 so that untouched nodes show.
std::shared_ptr<CharActionAnimSequence> graph(std::initializer_list<NodeEntry> entries)
{
    auto sequence = std::make_shared<CharActionAnimSequence>();
    sequence->setSequenceId("seq");
    for (const NodeEntry& entry : entries) {
        auto node = std::make_unique<Vrn::CharActionAnimationNode>(entry.id, "anim_" + entry.id);
        node->setAnimationDuration(entry.duration);
        node->setTimeToTimeoutNode(-1.0f);
        node->setNextNodeTowardTimeout("old");
        for (const std::string& to : entry.edges) node->addEdge(Vrn::CharActionEdge(to));
        sequence->addNode(std::move(node));
    }
    return sequence;
}

std::pair<std::string, float> routeOf(const CharActionAnimSequence& sequence, const std::string& id)
{
    const Vrn::CharActionNode& node = sequence.getNode(id);
    return {node.nextNodeTowardTimeout(), node.timeToTimeoutNode()};
}

using Route = std::pair<std::string, float>;

TEST(CharAnimSequenceAStarTest, EachNodeGetsItsCheapestWayToTheTimeoutNode)
{
    // c reaches t through a (1 + 3) or b (1 + 1); p and q loop into each other before q leads
    // to t; x and t itself are never written.
    const auto sequence = graph({
        {"a", 3.0f, {"t"}},
        {"b", 1.0f, {"t"}},
        {"c", 1.0f, {"a", "b"}},
        {"p", 2.0f, {"q"}},
        {"q", 4.0f, {"p", "t"}},
        {"t", 5.0f, {"c"}},
        {"x", 1.0f, {"x", "nowhere"}},
    });
    CharAnimSequenceAStar search(sequence);
    search.search("t");

    const std::vector<std::pair<std::string, Route>> expected = {
        {"a", {"t", 3.0f}}, {"b", {"t", 1.0f}}, {"c", {"b", 2.0f}}, {"p", {"q", 6.0f}},
        {"q", {"t", 4.0f}}, {"t", {"old", -1.0f}}, {"x", {"old", -1.0f}},
    };
    for (const auto& [id, route] : expected) EXPECT_EQ(routeOf(*sequence, id), route) << id;

    // Self edges and edges to unknown ids are no predecessors.
    EXPECT_TRUE(search.predecessors(6).empty());
}

TEST(CharAnimSequenceAStarTest, OfTwoEqualWaysTheOneClosedFirstWins)
{
    // d reaches t through a or b at 2 + 2 either way; a is opened and closed first.
    const auto sequence = graph({{"a", 2.0f, {"t"}}, {"b", 2.0f, {"t"}}, {"d", 2.0f, {"b", "a"}}, {"t", 1.0f, {}}});
    CharAnimSequenceAStar(sequence).search("t");
    EXPECT_EQ(routeOf(*sequence, "d"), (Route{"a", 4.0f}));
}

TEST(CharAnimSequenceAStarTest, NodesWithoutAnimationCostNothingAndALoneTimeoutNodeWritesNothing)
{
    const auto chain = graph({{"n1", 0.0f, {"n2"}}, {"n2", 0.0f, {"t"}}, {"t", 3.0f, {}}});
    CharAnimSequenceAStar(chain).search("t");
    EXPECT_EQ(routeOf(*chain, "n1"), (Route{"n2", 0.0f}));
    EXPECT_EQ(routeOf(*chain, "n2"), (Route{"t", 0.0f}));

    const auto lone = graph({{"a", 1.0f, {"b"}}, {"b", 1.0f, {}}, {"t", 1.0f, {"a"}}});
    CharAnimSequenceAStar(lone).search("t");
    for (const char* id : {"a", "b", "t"}) EXPECT_EQ(routeOf(*lone, id), (Route{"old", -1.0f})) << id;
}

TEST(CharAnimSequenceAStarTest, SearchNodesAreReusedAndAnUnknownTimeoutNodeIsFatal)
{
    const auto sequence = graph({{"a", 1.0f, {"t"}}, {"b", 1.0f, {"a"}}, {"t", 1.0f, {}}});
    CharAnimSequenceAStar search(sequence);
    search.search("t");
    search.store().reset();
    const std::size_t pooled = search.store().pool.size();
    search.search("t");
    search.store().reset();
    EXPECT_EQ(search.store().pool.size(), pooled) << "a second search allocates no new nodes";

    EXPECT_EQ(Vrn::TestSupport::failure([&] { search.search("gone"); }),
              "No node with id 'gone' in character sequence 'seq'");
}

}  // namespace
}  // namespace ActorsTest
