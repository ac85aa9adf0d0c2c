#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "common/Version.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

int sign(int v)
{
    return (v > 0) - (v < 0);
}

TEST(VersionTest, SplitAndJoinKeepEveryComponent)
{
    EXPECT_EQ(Version("1..2").components(), (std::vector<std::string>{"1", "", "2"}));
    EXPECT_EQ(Version(".5").components(), (std::vector<std::string>{"", "5"}));
    EXPECT_EQ(Version("").components(), (std::vector<std::string>{""}));
    for (const char* text : {"1..2", ".5", "", "10.3.1rc", "1."}) EXPECT_EQ(Version(text).toString(), text);
}

TEST(VersionTest, CompareTable)
{
    const struct {
        const char *a, *b;
        int expected;
    } cases[] = {
        {"1.2.3", "1.2.3", 0},    {"1.2.3", "1.2", 1},      {"1", "1.0", -1},
        {"1.10", "1.9", 1},       {"2", "10", -1},          {"1.01", "1.1", -1},
        {"1.1a", "1.1", 1},       {"1..2", "1.0.2", -1},    {"", "0", -1},
        {"3000000000", "0", 1},   {"4294967295", "4294967294", 1}, {"10.3", "10.2.9", 1},
        {" 3", "3", -1},          {"3rc1", "3rc2", -1},     {"-1", "4294967295", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sign(Version::compare(Version(c.a), Version(c.b))), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(sign(Version::compare(Version(c.b), Version(c.a))), -c.expected) << c.b << " vs " << c.a;
    }
    std::map<Version, int> byVersion{{Version("1.10"), 2}, {Version("1.9"), 1}, {Version("1.9.0"), 3}};
    EXPECT_EQ(byVersion.begin()->first.toString(), "1.9");
    EXPECT_EQ(byVersion.rbegin()->first.toString(), "1.10");
}

TEST(VersionTest, ParseComponentReadsAsAStream)
{
    uint32_t v = 7;
    EXPECT_TRUE(Version::parseComponent("", v));
    EXPECT_EQ(v, 0u);
    EXPECT_TRUE(Version::parseComponent("  +42x", v));
    EXPECT_EQ(v, 42u);
    EXPECT_TRUE(Version::parseComponent("-1", v));
    EXPECT_EQ(v, 4294967295u);
    EXPECT_TRUE(Version::parseComponent("4294967295", v));
    EXPECT_FALSE(Version::parseComponent("4294967296", v));
    EXPECT_FALSE(Version::parseComponent("x", v));
    EXPECT_FALSE(Version::parseComponent(" ", v));
    EXPECT_FALSE(Version::parseComponent("-", v));
}

TEST(VersionTest, UnreadableComponentRaisesNamingTheFirstSide)
{
    TestSupport::LogCapture log;
    try {
        Version::compare(Version("1.x"), Version("1.y"));
        FAIL() << "no assertion";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid conversion from 'x'");
    }
    EXPECT_TRUE(log.contains("Assertion failure in lib/kestrin/shared/common/Version.cpp at line 55"));
    log.clear();
    EXPECT_THROW(Version::compare(Version("1.0"), Version("1.4294967296")), std::runtime_error);
    EXPECT_TRUE(log.contains("at line 56"));
    EXPECT_TRUE(log.contains("Invalid conversion from '4294967296'"));
    // Components past the shorter version are never read.
    EXPECT_GT(Version::compare(Version("1.0.x"), Version("1")), 0);
}

}  // namespace
