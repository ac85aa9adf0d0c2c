#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "common/StringUtils.h"
#include "support/LogCapture.h"

using namespace Vrn;
using namespace Vrn::StringUtils;

TEST(StringUtilsTest, FormatHasNoLengthLimit)
{
    EXPECT_EQ(format("%s", ""), "");
    EXPECT_EQ(format("%d-%s", 7, "x"), "7-x");
    const std::string big(5000, 'z');
    EXPECT_EQ(format("<%s>", big.c_str()).size(), 5002u);
}

TEST(StringUtilsTest, ConcatUsesStreamDefaults)
{
    EXPECT_EQ(concat("@", 2, "x"), "@2x");
    EXPECT_EQ(concat(1.0 / 3.0), "0.333333");
}

TEST(StringUtilsTest, SplitKeepsEmptyPieces)
{
    struct Case {
        std::string text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a::b", {"a", "", "b"}}, {":a", {"", "a"}}, {"a:", {"a", ""}}, {"", {""}}, {"abc", {"abc"}},
    };
    for (const auto& c : cases) EXPECT_EQ(split(c.text, ':'), c.pieces) << c.text;
    std::vector<std::string> out{"old", "stuff"};
    split("x.y", '.', out);
    EXPECT_EQ(out, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(split("a\x1f" "b", '\x1f').size(), 2u);
}

TEST(StringUtilsTest, Join)
{
    EXPECT_EQ(join({}, ":"), "");
    EXPECT_EQ(join({"one"}, ":"), "one");
    EXPECT_EQ(join({"a", "b", "c"}, " "), "a b c");
}

TEST(StringUtilsTest, ReplaceAllNeverRescansInsertedText)
{
    EXPECT_EQ(replaceAll("aa", "a", "aa"), "aaaa");
    EXPECT_EQ(replaceAll("hello", "z", "y"), "hello");
    EXPECT_EQ(replaceAll("x\ry\r", "\r", "\n"), "x\ny\n");
    std::string s = "{name} and {name}";
    EXPECT_EQ(&replaceAllInPlace(s, "{name}", "Bo"), &s);
    EXPECT_EQ(s, "Bo and Bo");
    EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
}

TEST(StringUtilsTest, PathPieces)
{
    EXPECT_EQ(beforeFirstDot("noDot"), "noDot");
    EXPECT_EQ(beforeFirstDot(".hidden"), "");
    EXPECT_EQ(beforeFirstDot("a.b.c"), "a");
    EXPECT_EQ(afterLast("no-slash", '/'), "no-slash");
    EXPECT_EQ(afterLast("/x/y/CombatRunner.cpp", '/'), "CombatRunner.cpp");
    EXPECT_EQ(substringAfterLast("a/b", '/'), "b");
    EXPECT_EQ(VRN_MODULE_NAME(), "StringUtilsTest");
}

TEST(StringUtilsTest, AddScaleSuffix)
{
    struct Case {
        std::string name;
        int scale;
        std::string expected;
    } cases[] = {
        {"hero.png", 2, "hero@2x.png"},
        {"a.b.png", 2, "a@2x.b.png"},
        {"atlas.plist.compressed", 2, "atlas@2x.plist.compressed"},
        {"x.pngz", 2, "x@2x.pngz"},
        {"icon.png", 3, "icon@3x.png"},
        {"hero@2x.png", 3, "hero@2x.png"},
        {"icon.png", 1, "icon.png"},
        {"icon.gif", 2, "icon.gif"},
        {"ICON.PNG", 2, "ICON.PNG"},
    };
    for (const auto& c : cases) EXPECT_EQ(addScaleSuffix(c.name, c.scale), c.expected) << c.name;
}

TEST(StringUtilsTest, LessIgnoreCase)
{
    EXPECT_TRUE(lessIgnoreCase("apple", "Banana"));
    EXPECT_FALSE(lessIgnoreCase("ABC", "abc"));
    EXPECT_FALSE(lessIgnoreCase("abc", "ABC"));
    EXPECT_TRUE(lessIgnoreCase("ab", "abc"));
    EXPECT_TRUE(lessIgnoreCase("\xc3\xa9t\xc3\xa9", "apple"));
    EXPECT_FALSE(lessIgnoreCase("apple", "\xc3\xa9t\xc3\xa9"));
}

TEST(StringUtilsTest, UnescapeNewlines)
{
    std::string s = "a\\nbc";
    EXPECT_EQ(unescapeNewlines(s), "a\nbc");
    std::string t = "end\\";
    EXPECT_EQ(unescapeNewlines(t), "end\\");
    std::string u = "\\\\n";
    EXPECT_EQ(unescapeNewlines(u), "\\\n");
}

TEST(StringUtilsTest, ParseIntWithDefault)
{
    EXPECT_EQ(parseIntWithDefault("", 7), 7);
    EXPECT_EQ(parseIntWithDefault("  -12abc", 0), -12);
    EXPECT_EQ(parseIntWithDefault("abc", 0), std::nullopt);
    EXPECT_EQ(parseIntWithDefault("99999999999", 0), std::nullopt);
}

namespace {
// Runs the body with the process time zone set to a fixed offset, then restores it.
class TimeZone {
public:
    explicit TimeZone(const char* tz)
    {
        if (const char* old = std::getenv("TZ")) m_old = old, m_had = true;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~TimeZone()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string m_old;
    bool m_had = false;
};

constexpr int64_t kJan2nd2020Utc = 1577923200;
}  // namespace

TEST(StringUtilsTest, ParseDateLocalAndUtc)
{
    TimeZone tz("<-08>8");  // eight hours west of UTC, no daylight saving
    EXPECT_EQ(parseDate("1/2/2020"), kJan2nd2020Utc + 8 * 3600);
    EXPECT_EQ(parseDate("1/2/2020 00:00:00 UTC"), kJan2nd2020Utc);
    EXPECT_EQ(parseDate("1/2/2020 00:00:00 GMT"), kJan2nd2020Utc);
    EXPECT_EQ(parseDate("1/2/2020 10:00:00 PST"), kJan2nd2020Utc + 18 * 3600);
    EXPECT_EQ(parseDate("0/2/2020"), parseDate("1/2/2020"));
    // 13/40/2020 25:00:00 is 10 February 2021, 01:00.
    EXPECT_EQ(parseDate("13/40/2020 25:00:00 GMT"), 1612918800);
}

TEST(StringUtilsTest, ParseDateRejectsOtherShapes)
{
    EXPECT_EQ(parseDate("1/2/2020 UTC"), 0);
    EXPECT_EQ(parseDate("2020-01-02"), 0);
    EXPECT_EQ(parseDate("1/2/2020  00:00:00"), 0);
    TestSupport::LogCapture log;
    EXPECT_THROW(parseDate("Jan/2/2020"), std::runtime_error);
    EXPECT_TRUE(log.contains("Invalid conversion from 'Jan'"));
}
