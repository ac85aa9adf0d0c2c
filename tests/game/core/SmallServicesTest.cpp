#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "DelayedCallbackQueue.h"
#include "SavedDocumentQueries.h"
#include "Torvik.pb.h"
#include "WeightedRandom.h"
#include "common/CLog.h"
#include "common/JsonMap.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

WeightedRandom weighted(const char* record)
{
    WeightedRandom random;
    random.load(JsonMap(record), "relics");
    return random;
}

TEST(WeightedRandomTest, MissingWeightsCountAsOneAndNonNumbersAreSkipped)
{
    struct Case {
        const char* record;
        std::vector<double> expected;
    };
    for (const Case& c :
         {Case{R"({"relics": ["a", "b", "c"], "relics_weights": [1, 3]})", {1, 3, 1}},
          Case{R"({"relics": ["a", "b", "c"], "relics_weights": [2, "x", 5]})", {2, 5, 1}},
          Case{R"({"relics": ["a", 4, "b"], "relics_weights": [2, 3, 4]})", {2, 3}},
          Case{R"({"relics": ["a", "b", "c"], "relics_weights": [5, 5, 5], "relics_predicates": ["", "1 > 2"]})",
               {5, 0, 5}}}) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(weighted(c.record).effectiveWeights(), c.expected);
    }
}

TEST(WeightedRandomTest, PickNeverDrawsAFailingIdAndFallsBackToTheFirst)
{
    TestSupport::LogCapture log;
    const WeightedRandom gated =
        weighted(R"({"relics": ["a", "b"], "relics_weights": [0.001, 1000], "relics_predicates": ["", "false"]})");
    for (int i = 0; i < 50; ++i) EXPECT_EQ(gated.pick(), "a");

    const WeightedRandom none = weighted(R"({"relics": ["a", "b"], "relics_predicates": ["false", "false"]})");
    EXPECT_EQ(none.pick(), "a");

    const WeightedRandom spread = weighted(R"({"relics": ["a", "b", "c"], "relics_weights": [1, 0, 1]})");
    std::set<std::string> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(spread.pick());
    EXPECT_EQ(drawn, (std::set<std::string>{"a", "c"}));
}

TEST(WeightedRandomTest, EmptyIsReportedAtLoadAndFatalAtPick)
{
    TestSupport::LogCapture log;
    const WeightedRandom empty = weighted(R"({"relics_weights": [1]})");
    EXPECT_TRUE(log.contains("WeightedRandom is empty."));
    try {
        empty.pick();
        ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "WeightedRandom is empty.");
    }
}

struct Owner : Lifetime {
    std::vector<std::string> fired;
};

SafeCallback<void()> record(Owner& owner, const std::string& name)
{
    return SafeCallback<void()>([name](Owner& o) { o.fired.push_back(name); }, owner);
}

TEST(DelayedCallbackQueueTest, FiresOnceWhenTheDelayRunsOut)
{
    Owner owner;
    DelayedCallbackQueue queue;
    queue.add(record(owner, "late"), 1.0f);
    queue.add(record(owner, "now"), 0.0f);
    queue.update(0.4f);
    EXPECT_EQ(owner.fired, std::vector<std::string>{"now"});
    queue.update(0.4f);
    EXPECT_EQ(owner.fired.size(), 1u);
    queue.update(0.4f);
    EXPECT_EQ(owner.fired, (std::vector<std::string>{"now", "late"}));
    EXPECT_TRUE(queue.empty());
    queue.update(5.0f);
    EXPECT_EQ(owner.fired.size(), 2u);
}

TEST(DelayedCallbackQueueTest, DeadOwnersAreDroppedAndNewEntriesWaitForTheNextUpdate)
{
    Owner kept;
    DelayedCallbackQueue queue;
    {
        Owner gone;
        queue.add(record(gone, "gone"), 0.5f);
    }
    queue.add(SafeCallback<void()>(
                  [&queue](Owner& o) {
                      o.fired.push_back("first");
                      queue.add(record(o, "added"), 0.0f);
                  },
                  kept),
              0.1f);
    queue.update(0.2f);
    EXPECT_EQ(kept.fired, std::vector<std::string>{"first"}) << "the added entry is not advanced yet";
    EXPECT_EQ(queue.size(), 1u) << "the dead owner's entry and the fired one are gone";
    queue.update(0.0f);
    EXPECT_EQ(kept.fired, (std::vector<std::string>{"first", "added"}));
}

KestrinMessages::Player savedPlayer(const std::function<void(KestrinMessages::ZOPlayer&)>& fill)
{
    KestrinMessages::Player player;
    fill(*player.MutableExtension(KestrinMessages::zo_player));
    return player;
}

TEST(SavedDocumentQueriesTest, CampaignProgressFromTheFlagOrACompletedNode)
{
    using KestrinMessages::ZOPlayer;
    struct Case {
        const char* name;
        std::function<void(ZOPlayer&)> fill;
        bool expected;
    };
    const Case cases[] = {
        {"nothing saved", [](ZOPlayer&) {}, false},
        {"flag true", [](ZOPlayer& p) { p.set_needs_all_config(true); }, true},
        {"flag false", [](ZOPlayer& p) { p.set_needs_all_config(false); }, false},
        {"node never completed",
         [](ZOPlayer& p) { p.mutable_campaign_progress()->add_node_progress()->set_times_completed(0); }, false},
        {"node completed",
         [](ZOPlayer& p) {
             p.mutable_campaign_progress()->add_node_progress()->set_stars(3);
             p.mutable_campaign_progress()->add_node_progress()->set_times_completed(2);
         },
         true},
    };
    for (const Case& c : cases) EXPECT_EQ(hasSavedCampaignProgress(savedPlayer(c.fill)), c.expected) << c.name;
    EXPECT_FALSE(hasSavedCampaignProgress(KestrinMessages::Player())) << "no game extension";
}

TEST(SavedDocumentQueriesTest, EventManagerStringsInOrder)
{
    const auto player = savedPlayer([](KestrinMessages::ZOPlayer& p) {
        p.mutable_event_manager()->add_finished_event_ids("winter");
        p.mutable_event_manager()->add_finished_event_ids("spring");
    });
    EXPECT_EQ(savedEventManagerStrings(player), (std::vector<std::string>{"winter", "spring"}));
    EXPECT_TRUE(savedEventManagerStrings(KestrinMessages::Player()).empty());
}

}  // namespace
