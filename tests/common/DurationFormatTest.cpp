#include <gtest/gtest.h>

#include <limits>

#include "common/DurationFormat.h"
#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "common/Localization/LocalDataManager.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

bool abbreviations(std::string& out, std::string_view name)
{
    out = name == "EngineLocalData.json" ? R"({
        "ENGINE_TIMEABBR_SECONDS": {"en_US": "s"}, "ENGINE_TIMEABBR_MINUTES": {"en_US": "m"},
        "ENGINE_TIMEABBR_HOURS": {"en_US": "h"}, "ENGINE_TIMEABBR_DAYS": {"en_US": "d"}})"
                                         : "{}";
    return true;
}
std::vector<std::string> english()
{
    return {"en_US", "en_US", "en", "en", "US", ""};
}

class DurationFormatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = Hooks::registry();
        Hooks::registry().readFile = abbreviations;
        Hooks::registry().platformLocale = english;
        Hooks::registry().getUserDefaultString = nullptr;
        JsonCache::registry().clear();
        LocalDataManager::getInstance().reload();
    }
    void TearDown() override
    {
        JsonCache::registry().clear();
        Hooks::registry() = m_saved;
    }
    Hooks::Registry m_saved;
    TestSupport::LogCapture m_log;
};

TEST_F(DurationFormatTest, PatternsTable)
{
    const struct {
        int64_t seconds;
        const char* pattern;
        bool trim;
        const char* expected;
    } cases[] = {
        {3725, "%C:%C:%C:%C", true, "01:02:05"},
        {90061, "%C:%C:%C:%C", true, "01:01:01:01"},
        {3725, "%cu %cu", true, "1h 2m"},
        {0, "%cu %cu", false, "0s"},
        {0, "%cu %cu", true, ""},
        {3600, "%cu %cu", true, "1h "},
        {3600, "%cu %cu", false, "1h 0m"},
        {-75, "%cu %cu", true, "-1m 15s"},
        {100000, "%H:%M:%S", false, "03:46:40"},
        {100000, "%Ht:%M:%S", false, "27:46:40"},
        {45, "%H:%M:%S", false, "00:00:45"},
        {45, "%h:%m:%s", false, "::45"},
        {250 * 86400, "%C", false, "250"},
        {59, "%%", false, "%"},
        {61, "time %", false, "time 1"},
        {61, "%x", false, "1x"},
        {3725, "%c:%c", false, "1:02"},
        {3725, "%cu:more", false, "1h:more"},
        {3725, "%tm min", false, "62 min"},
        {86400 + 5, "%cu %cu %cu %cu", true, "1d 0h 0m 5s"},
        {86400, "%cu %cu %cu %cu", true, "1d   "},
        {86400 + 5, "%cu %cu %cu %cu", false, "1d 0h 0m 5s"},
        {3725, "%h%c", false, "101"},      // %c after %h takes hours again
        {3725, "%dd", false, ""},          // one days directive, omitted
        {3725, "", false, ""},
        {7200, "%tu", false, "7200s"},     // no unit letter: seconds
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDuration(c.seconds, c.pattern, c.trim), c.expected)
            << c.seconds << " '" << c.pattern << "' trim " << c.trim;
}

TEST_F(DurationFormatTest, MostNegativeValue)
{
    const int64_t min = std::numeric_limits<int64_t>::min();
    const int64_t max = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(formatDuration(min, "%cu %cu", false), "-" + formatDuration(max, "%cu %cu", false));
    EXPECT_EQ(formatDuration(max, "%tsu", false), "9223372036854775807s");
}

}  // namespace
