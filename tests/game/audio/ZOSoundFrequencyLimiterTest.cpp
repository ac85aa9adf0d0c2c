#include <gtest/gtest.h>

#include <string>

#include "ZOSoundFrequencyLimiter.h"
#include "common/JsonMap.h"

namespace {

using Vrn::JsonArray;
using Vrn::ZOSoundFrequencyLimiter;

constexpr int64_t kMs = 1000000;

class ZOSoundFrequencyLimiterTest : public ::testing::Test {
protected:
    ZOSoundFrequencyLimiterTest() : limiter([this] { return now; }) {}

    void load(const std::string& rows) { limiter.load(JsonArray(rows)); }
    void advanceMs(int64_t ms) { now += ms * kMs; }
    // Asks, and plays when allowed: what the sound manager does.
    bool play(const std::string& playlist)
    {
        if (!limiter.canPlay(playlist)) return false;
        limiter.recordPlay(playlist);
        return true;
    }

    int64_t now = 5000 * kMs;
    ZOSoundFrequencyLimiter limiter;
};

TEST_F(ZOSoundFrequencyLimiterTest, AWindowAllowsItsCountThenOpensAgainAfterItsDuration)
{
    load(R"([{"frequencyId": "twice", "count": 2, "duration": 10000}, {"frequencyId": "once", "count": 1, "duration": 500}])");
    ASSERT_TRUE(limiter.assignPlaylist("twice", "a"));
    ASSERT_TRUE(limiter.assignPlaylist("once", "b"));

    EXPECT_TRUE(play("a"));
    advanceMs(9000);
    EXPECT_TRUE(play("a"));
    EXPECT_FALSE(play("a"));
    advanceMs(1000);  // exactly the duration: still inside (the comparison is strict)
    EXPECT_FALSE(play("a"));
    advanceMs(1);
    EXPECT_TRUE(play("a"));  // a new window
    EXPECT_TRUE(play("a"));
    EXPECT_FALSE(play("a"));

    EXPECT_TRUE(play("b"));
    advanceMs(100);
    EXPECT_FALSE(play("b"));
    advanceMs(500);
    EXPECT_TRUE(play("b"));
    advanceMs(100);
    EXPECT_FALSE(play("b"));  // the play at 600 ms started a new window
}

TEST_F(ZOSoundFrequencyLimiterTest, UnboundPlaylistsAreNeverLimitedAndRefusalsAreNotCounted)
{
    load(R"([{"frequencyId": "once", "count": 1, "duration": 1000}])");
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(play("free"));
    EXPECT_FALSE(limiter.assignPlaylist("unknown", "free"));
    EXPECT_TRUE(play("free"));

    ASSERT_TRUE(limiter.assignPlaylist("once", "a"));
    EXPECT_TRUE(play("a"));
    for (int i = 0; i < 3; ++i) {
        advanceMs(300);
        EXPECT_FALSE(play("a"));  // refusals inside the window do not move it
    }
    advanceMs(200);
    EXPECT_TRUE(play("a"));
}

TEST_F(ZOSoundFrequencyLimiterTest, EdgeRulesOfCountAndDuration)
{
    load(R"([{"frequencyId": "zero", "count": 0, "duration": 1000},
             {"frequencyId": "negative", "count": 1, "duration": -5},
             {"frequencyId": "defaults"},
             {"frequencyId": "malformed", "count": "three", "duration": "long"},
             {"frequencyId": "fraction", "count": 1, "duration": 1.9},
             {"frequencyId": "huge", "count": 1, "duration": 9223372036854775807}])");
    for (const char* rule : {"zero", "negative", "defaults", "malformed", "fraction", "huge"})
        ASSERT_TRUE(limiter.assignPlaylist(rule, rule)) << rule;

    // Count 0: the first play of a window is allowed, every later request inside it refused.
    EXPECT_TRUE(play("zero"));
    EXPECT_FALSE(play("zero"));
    advanceMs(1001);
    EXPECT_TRUE(play("zero"));
    // A negative duration runs out at once.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(play("negative"));
    // Count and duration default to 1 (one play per millisecond), also when malformed.
    for (const char* rule : {"defaults", "malformed"}) {
        EXPECT_TRUE(play(rule)) << rule;
        EXPECT_FALSE(play(rule)) << rule;
    }
    advanceMs(2);
    EXPECT_TRUE(play("defaults"));
    EXPECT_TRUE(play("malformed"));
    // A fraction is cut off: 1.9 is one millisecond.
    EXPECT_TRUE(play("fraction"));
    now += kMs + 1;
    EXPECT_TRUE(play("fraction"));
    // The longest duration does not wrap around into an expired window.
    EXPECT_TRUE(play("huge"));
    advanceMs(1000000);
    EXPECT_FALSE(play("huge"));
}

TEST_F(ZOSoundFrequencyLimiterTest, RulesAndBindingsKeepTheirFirstAndPlaylistsHaveTheirOwnWindows)
{
    load(R"([{"frequencyId": "r", "count": 1, "duration": 1000}, {"frequencyId": "r", "count": 5, "duration": 1},
             {"count": 1, "duration": 1000}, {"frequencyId": "loose", "count": 9, "duration": 1}, 7, "row"])");
    ASSERT_TRUE(limiter.assignPlaylist("r", "a"));
    ASSERT_TRUE(limiter.assignPlaylist("r", "b"));
    EXPECT_FALSE(limiter.assignPlaylist("loose", "a"));  // stays bound to its first rule
    ASSERT_TRUE(limiter.assignPlaylist("", "c"));        // the rule without an id

    EXPECT_TRUE(play("a"));
    EXPECT_FALSE(play("a"));  // the first row's count of 1
    EXPECT_TRUE(play("b"));   // a window of its own
    EXPECT_TRUE(play("c"));
    EXPECT_FALSE(play("c"));

    // A new load forgets rules, bindings and windows.
    load(R"([{"frequencyId": "r", "count": 1, "duration": 1000}])");
    EXPECT_TRUE(play("a"));
    EXPECT_TRUE(play("a"));
    ASSERT_TRUE(limiter.assignPlaylist("r", "a"));
    EXPECT_TRUE(play("a"));
    EXPECT_FALSE(play("a"));
}

}  // namespace
