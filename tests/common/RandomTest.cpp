#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <regex>
#include <set>
#include <type_traits>

#include "common/Random.h"

using namespace Vrn;

TEST(RandomTest, UuidIsVersion4TextAndFresh)
{
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string id = StringUtils::makeUuid();
        ASSERT_EQ(id.size(), 36u);
        EXPECT_TRUE(std::regex_match(id, form)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 50u);
}

TEST(RandomTest, RandomIntStaysInItsRange)
{
    EXPECT_EQ(randomInt(7, 7), 7);
    EXPECT_EQ(randomInt(-3, -3), -3);
    std::set<int32_t> seen;
    for (int i = 0; i < 200; ++i) seen.insert(randomInt(0, 1));
    EXPECT_EQ(seen, (std::set<int32_t>{0, 1}));
    seen.clear();
    for (int i = 0; i < 300; ++i) seen.insert(randomInt(-1, 1));
    EXPECT_EQ(seen, (std::set<int32_t>{-1, 0, 1}));
    for (int i = 0; i < 1000; ++i) {
        const int32_t v = randomInt(0, 100);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 100);
    }
    // The full 32-bit range is a valid range: any value may come out, nothing overflows.
    std::set<int32_t> wide;
    for (int i = 0; i < 20; ++i) wide.insert(randomInt(INT_MIN, INT_MAX));
    EXPECT_GT(wide.size(), 1u);
}

TEST(RandomTest, RandomIntOfAnEmptyRangeGivesLow)
{
    // Picking from an empty list (0 .. -1) and other reversed ranges.
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(randomInt(0, -1), 0);
        ASSERT_EQ(randomInt(10, 3), 10);
        ASSERT_EQ(randomInt(INT_MAX, INT_MIN), INT_MAX);
    }
}

TEST(RandomTest, RandomFloatStaysInItsRange)
{
    EXPECT_EQ(randomFloat(2.5f, 2.5f), 2.5f);
    bool sawLowHalf = false, sawHighHalf = false;
    for (int i = 0; i < 1000; ++i) {
        const float v = randomFloat(0.f, 1.f);
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        (v < 0.5f ? sawLowHalf : sawHighHalf) = true;
        const float w = randomFloat(-4.f, -2.f);
        ASSERT_GE(w, -4.f);
        ASSERT_LE(w, -2.f);
    }
    EXPECT_TRUE(sawLowHalf && sawHighHalf);
}

TEST(RandomTest, ReplacedSourceDrivesEveryDraw)
{
    uint32_t next = 0;
    setRandomSource([&next] { return next; });
    next = 0x80000000u;
    EXPECT_EQ(randomFloat(0.f, 100.f), 50.f);
    EXPECT_EQ(randomInt(10, 13), 10 + int32_t(0x80000000u % 4));
    next = 7;
    EXPECT_EQ(randomInt(0, 99), 7);
    EXPECT_EQ(weightedRandomIndex({1, 1}), 0);
    next = 0xC0000000u;
    EXPECT_EQ(weightedRandomIndex({1, 1}), 1);
    setRandomSource(nullptr);
    std::set<int32_t> seen;
    for (int i = 0; i < 200; ++i) seen.insert(randomInt(0, 1));
    EXPECT_EQ(seen.size(), 2u) << "the platform's generator is back";
}

TEST(RandomTest, WeightedRandomIndexFollowsTheWeights)
{
    EXPECT_EQ(weightedRandomIndex({}), 0);
    EXPECT_EQ(weightedRandomIndex({0, 0, 0}), 0);
    EXPECT_EQ(weightedRandomIndex({-1, 0.5}), 0);
    int ones = 0;
    for (int i = 0; i < 200; ++i) ones += weightedRandomIndex({0, 1}) == 1;
    EXPECT_GE(ones, 199);  // index 0 only when the fraction is exactly 1
    int counts[2] = {0, 0};
    for (int i = 0; i < 8000; ++i) ++counts[weightedRandomIndex({1, 3})];
    const double ratio = double(counts[1]) / counts[0];
    EXPECT_GT(ratio, 2.5);
    EXPECT_LT(ratio, 3.6);
}

TEST(RandomTest, WeightedIndexWalksTheIntervals)
{
    const std::vector<double> weights{1, 3};
    const struct {
        double value;
        int32_t index;
    } cases[] = {{0, 0}, {0.999, 0}, {1, 1}, {3.999, 1}, {4, 0}, {-0.5, 0}, {100, 0}};
    for (const auto& c : cases) EXPECT_EQ(weightedIndex(weights, c.value), c.index) << c.value;
    EXPECT_EQ(weightedIndex({}, 0.5), 0);
    EXPECT_EQ(weightedIndex({0, 0}, 0.0), 0);
    // A negative weight is never chosen and raises the target for the weights after it.
    EXPECT_EQ(weightedIndex({-2, 1, 3}, 0.5), 2);
}

TEST(RandomTest, ShuffleEngineIsOneMersenneTwister)
{
    static_assert(std::is_same_v<std::remove_cvref_t<decltype(shuffleEngine())>, std::mt19937>);
    EXPECT_EQ(&shuffleEngine(), &shuffleEngine());
    std::mt19937 copy = shuffleEngine();
    copy.seed(5489u);
    copy.discard(9999);
    EXPECT_EQ(copy(), 4123659995u);  // the published 10000th output for the default seed
    std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
    std::shuffle(v.begin(), v.end(), shuffleEngine());
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}
