#include <gtest/gtest.h>

#include "model/RandomGenerator.h"

using Vrn::RandomGenerator;
using Vrn::RandomGeneratorSet;

TEST(RandomGenerator, FollowsMt19937) {
    // The 10000th output of MT19937 with the default seed is 4123659995.
    RandomGenerator g(5489u, 9999);
    const double v = g.next(0, 2147483647.0);
    EXPECT_DOUBLE_EQ(v, 4123659995u / 2);
    EXPECT_EQ(g.drawCount(), 10000);
}

TEST(RandomGenerator, ReplaysAfterRebuild) {
    RandomGeneratorSet set;
    RandomGenerator& first = set.add("debris", 1234u, 0);
    for (int i = 0; i < 7; ++i) first.next(0, 100);
    RandomGenerator copy(static_cast<uint32_t>(first.seed()), first.drawCount());
    const double expected = first.next(0, 10);

    RandomGeneratorSet reloaded;
    reloaded.add("debris", 1234u, 7);
    EXPECT_EQ(reloaded.next("debris", 0, 10), expected);
    EXPECT_EQ(copy.next(0, 10), expected);
}

TEST(RandomGenerator, RangeAndCounting) {
    RandomGenerator g(42u, 0);
    EXPECT_EQ(g.next(0, 0), 0.0);
    EXPECT_EQ(g.drawCount(), 1);
    for (int i = 0; i < 1000; ++i) {
        const double v = g.next(3, 5);
        EXPECT_GE(v, 3.0);
        EXPECT_LE(v, 5.0);
    }
}

TEST(RandomGeneratorSet, GetAddRemove) {
    RandomGeneratorSet set;
    RandomGenerator& a = set.get("perk");
    EXPECT_EQ(&set.get("perk"), &a);
    EXPECT_EQ(set.generators().size(), 1u);
    EXPECT_EQ(a.drawCount(), 0);

    a.next(0, 1);
    set.add("perk", 9u, 0);  // replaces the old generator and its draws
    EXPECT_EQ(set.get("perk").drawCount(), 0);
    EXPECT_EQ(set.get("perk").seed(), 9);

    EXPECT_TRUE(set.remove("perk"));
    EXPECT_FALSE(set.remove("perk"));
}
