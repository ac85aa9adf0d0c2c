#include <gtest/gtest.h>

#include <string>

#include "base/Logging.h"
#include "platform/linux/TextHelpers.h"

namespace {

TEST(SceneLog, WriteLogAppendsALineFeedAndCutsLongLines) {
    testing::internal::CaptureStdout();
    sg::writeLog("frame %d", 7);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "frame 7\n");

    const std::string longText(20000, 'x');
    testing::internal::CaptureStdout();
    sg::writeLog("%s", longText.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(16380, 'x') + "\n");
}

TEST(SceneLog, FormatStringCutsAtItsBuffer) {
    EXPECT_EQ(sg::formatString("<Node | Tag = %d", 3), "<Node | Tag = 3");
    const std::string longText(200000, 'y');
    EXPECT_EQ(sg::formatString("%s", longText.c_str()).size(), 102399u);
}

TEST(ParseDecimal, KeepsSevenFractionalDigits) {
    EXPECT_EQ(sg::parseDecimal(nullptr), 0.0);
    EXPECT_DOUBLE_EQ(sg::parseDecimal("3.14159265"), 3.1415926);
    EXPECT_DOUBLE_EQ(sg::parseDecimal("-2.5e3"), -2500.0);
    EXPECT_DOUBLE_EQ(sg::parseDecimal("12"), 12.0);
    // Only the first 255 characters count; a '.' up to index 247 still cuts after 7 digits.
    const std::string early = std::string(247, '0') + ".123456789";
    EXPECT_DOUBLE_EQ(sg::parseDecimal(early.c_str()), 0.1234567);
    const std::string late = std::string(248, '0') + ".123456789";
    EXPECT_DOUBLE_EQ(sg::parseDecimal(late.c_str()), 0.123456);
    const std::string later = std::string(249, '0') + "1.5";
    EXPECT_DOUBLE_EQ(sg::parseDecimal(later.c_str()), 1.5);
}

}  // namespace
