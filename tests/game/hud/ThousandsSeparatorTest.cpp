// Amounts written with the localised thousands separator and read back.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "NumberFormat.h"
#include "common/Hooks.h"
#include "support/FailureText.h"
#include "support/LocalTexts.h"

namespace {

using Vrn::TestSupport::failure;

// Texts with the separator given; the shipped texts read as empty before and after.
class ThousandsSeparatorTest : public ::testing::Test {
protected:
    ThousandsSeparatorTest() : m_saved(Vrn::Hooks::registry())
    {
        Vrn::Hooks::registry().readFile = [](std::string& out, std::string_view name) {
            if (name != "EngineLocalData.json" && name != "GameLocalData.json") return false;
            out = "{}";
            return true;
        };
    }
    ~ThousandsSeparatorTest() override { Vrn::Hooks::registry() = m_saved; }

private:
    Vrn::Hooks::Registry m_saved;
};

TEST_F(ThousandsSeparatorTest, GroupsOfThreeFromTheRightAndBackAgain)
{
    Vrn::TestSupport::LocalTexts texts(R"({"ENGINE_NUMSEP_THOUSANDS": {"en_US": ","}})");
    const struct {
        int64_t amount;
        const char* text;
    } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {16777217, "16,777,217"},
                 {9007199254740993, "9,007,199,254,740,993"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Vrn::formatWithThousandsSeparator(c.amount), c.text);
        EXPECT_EQ(Vrn::parseWithThousandsSeparator(c.text), static_cast<uint64_t>(c.amount)) << c.text;
    }
    EXPECT_EQ(Vrn::parseWithThousandsSeparator(""), 0u);
    EXPECT_EQ(Vrn::parseWithThousandsSeparator("18,446,744,073,709,551,615"), UINT64_MAX);
}

TEST_F(ThousandsSeparatorTest, AnEmptySeparatorRemovesNothing)
{
    Vrn::TestSupport::LocalTexts texts(R"({"ENGINE_NUMSEP_THOUSANDS": {"en_US": ""}})");
    EXPECT_EQ(Vrn::formatWithThousandsSeparator(1234567), "1234567");
    EXPECT_EQ(Vrn::parseWithThousandsSeparator("1234"), 1234u);
}

TEST_F(ThousandsSeparatorTest, TextThatIsNoAmountIsFatal)
{
    Vrn::TestSupport::LocalTexts texts(R"({"ENGINE_NUMSEP_THOUSANDS": {"en_US": "."}})");
    EXPECT_EQ(Vrn::parseWithThousandsSeparator("1.234.567"), 1234567u);
    for (const std::string text : {"12a", "1,234", "-5", " 7", "18446744073709551616"})
        EXPECT_EQ(failure([&] { Vrn::parseWithThousandsSeparator(text); }), "Invalid conversion from '" + text + "'");
}

}  // namespace
