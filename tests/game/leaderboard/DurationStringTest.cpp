#include <gtest/gtest.h>

#include "LeaderboardTableInfo.h"

TEST(DurationStringTest, UnitPartsThenSeconds)
{
    struct Case {
        const char* text;
        int32_t seconds;
    } cases[] = {
        {"5m", 300},     {"90", 90},     {"1h30m", 5400},   {"2d12h", 216000}, {"1d0h0m15", 86415},
        {"7d", 604800},  {"14d", 1209600}, {"", 0},          {"x", 0},          {" 3m", 180},
        {"1h 30", 3630}, {"m", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Vrn::parseDurationString(c.text), c.seconds) << c.text;
}
