// The platform's small services: opening links, text wrapping, orientation, the push listener,
// console lines, file sizes and dates.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "common/CLog.h"
#include "core/ActionPerformer.h"
#include "core/EngineController.h"
#include "core/EngineServices.h"
#include "linux/PlatformEngineServices.h"
#include "linux/PlatformFunctions.h"
#include "linux/PlatformLinks.h"
#include "linux/PlatformPush.h"
#include "linux/PlatformText.h"
#include "linux/PlatformUtils.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace Vrn {
namespace {

using TestSupport::ScopedEnv;

int refusedLinkCount(const std::string& url)
{
    for (const auto& [entry, count] : CLog::registry())
        if (entry.context1 == url && entry.format.rfind("Refused to open the link", 0) == 0) return count;
    return 0;
}

class LinksTest : public ::testing::Test {
protected:
    LinksTest()
    {
        PlatformUtils::clearOpenedUrls();
        PlatformUtils::setUrlOpener([this](const std::string& url) {
            handed.push_back(url);
            return true;
        });
    }
    ~LinksTest() override
    {
        PlatformUtils::setUrlOpener(nullptr);
        PlatformUtils::clearOpenedUrls();
    }
    TestSupport::LogCapture log;
    std::vector<std::string> handed;
};

TEST_F(LinksTest, OnlyWebAndMailLinksAreOpenedOthersAreContentErrors)
{
    const std::pair<const char*, bool> cases[] = {
        {"https://help.example.invalid/page?a=1&b=2", true},
        {"HTTP://help.example.invalid/", true},
        {"mailto:support@example.invalid", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://files.example.invalid/", false},
        {"-help", false},  // never taken for an option of the opener
        {"https:", false},
        {"", false},
    };
    for (const auto& [url, opened] : cases) {
        const int before = refusedLinkCount(url);
        EXPECT_EQ(PlatformUtils::openURL(url), opened) << url;
        EXPECT_EQ(refusedLinkCount(url), opened ? before : before + 1) << url;
    }
    // Each opened link reached the opener whole, as one argument.
    EXPECT_EQ(handed, (std::vector<std::string>{"https://help.example.invalid/page?a=1&b=2",
                                                "HTTP://help.example.invalid/", "mailto:support@example.invalid"}));
    EXPECT_EQ(PlatformUtils::openedUrls(), handed);
}

TEST_F(LinksTest, ScriptActionsReachThePlatformThroughItsServices)
{
    const auto savedActions = ActionPerformer::services();
    const EngineServices savedEngine = engineServices();
    PlatformUtils::registerEngineServices();
    auto& actions = ActionPerformer::services();
    ASSERT_TRUE(actions.openUrl && actions.showWebView && actions.canRequestReview && actions.requestReview);
    actions.openUrl("https://store.example.invalid/game");
    actions.openUrl("sms:12345");
    EXPECT_EQ(handed, std::vector<std::string>{"https://store.example.invalid/game"});
    const int reviews = PlatformUtils::reviewRequestCount();
    EXPECT_TRUE(actions.canRequestReview());
    actions.requestReview();
    EXPECT_EQ(PlatformUtils::reviewRequestCount(), reviews + 1);
    // The orientation and push entries are filled too.
    ASSERT_TRUE(engineServices().isOrientationSupported && engineServices().registerForRemoteNotifications);
    ActionPerformer::services() = savedActions;
    engineServices() = savedEngine;
}

// Ten units per character; a blank is a character too.
float tenPerCharacter(const std::u16string& piece)
{
    return 10.0f * float(piece.size());
}

TEST(TextWrapTest, ParagraphsSplitAtTheLastBlankOrInsideAWord)
{
    using Lines = std::vector<std::string>;
    struct Case {
        const char* text;
        int limit;
        Lines lines;
    };
    const Case cases[] = {
        {"short one", 200, {"short one"}},                         // fits: unchanged
        {"first\\nsecond", 200, {"first", "second"}},              // the escape becomes a break
        {"one two three", 80, {"one two", "three"}},               // at the last blank before the limit
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},                // no blank: cut inside the word
        {"abcdefghij", 45, {"abcd", "efgh", "ij"}},                // wider than the limit: cut one before
        {"abc", 5, {"a", "b", "c"}},                               // narrower than one character
        {"ab cd\\nef", 30, {"ab", "cd", "ef"}},
    };
    for (const Case& c : cases) EXPECT_EQ(PlatformUtils::wrapText(c.text, c.limit, tenPerCharacter), c.lines) << c.text;
}

TEST(TextWrapTest, EveryPieceHoldsAtLeastOneCharacter)
{
    const auto pieces = PlatformUtils::splitLineToWidth(u"a bc", 0, tenPerCharacter);
    ASSERT_FALSE(pieces.empty());
    for (const auto& piece : pieces) EXPECT_FALSE(piece.empty());
}

// Measured in the font shipped with the game: every wrapped line fits, and the words come back in
// order.
TEST(TextWrapTest, WrapsInARealFont)
{
    const char* source = std::getenv("KESTRIN_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string font = std::string(source) + "/resources/fonts/DejaVuSans.ttf";
    const auto measure = PlatformUtils::fontMeasure(font, 20);
    const float one = measure(u"a");
    EXPECT_GT(one, 0.0f);
    EXPECT_GT(measure(u"aaaa"), 3 * one);
    const std::string text = "the quick brown fox jumps over the lazy dog";
    const auto lines = PlatformUtils::wrapText(text, font, 20, 150);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LT(measure(std::u16string(line.begin(), line.end())), 150.0f) << line;
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text);
    EXPECT_GT(PlatformUtils::getLineHeight(font, 20), 0);
    EXPECT_TRUE(PlatformUtils::isFontAvailable("DejaVuSans"));
    EXPECT_FALSE(PlatformUtils::isFontAvailable("NoSuchFont-Regular"));
}

TEST(OrientationTest, TheSupportedListIsASetting)
{
    for (int orientation = 1; orientation <= 4; ++orientation)
        EXPECT_EQ(PlatformUtils::isOrientationSupported(orientation), orientation >= 3) << orientation;
    PlatformUtils::setSupportedOrientations({"UIInterfaceOrientationPortrait"});
    EXPECT_TRUE(PlatformUtils::isOrientationSupported(1));
    EXPECT_FALSE(PlatformUtils::isOrientationSupported(3));
    EXPECT_FALSE(PlatformUtils::isOrientationSupported(0));
    PlatformUtils::setSupportedOrientations(
        {PlatformUtils::kOrientationNames[2], PlatformUtils::kOrientationNames[3]});
}

struct TokenListener : PlatformPushListener {
    std::vector<std::string> tokens;
    void onDeviceToken(const std::string& token) override { tokens.push_back(token); }
};

TEST(PlatformPushTest, ASecondListenerReplacesTheFirst)
{
    TokenListener first, second;
    PlatformPush& push = PlatformPush::instance();
    push.registerForPush(&first);
    EXPECT_TRUE(push.isRegistered());
    EXPECT_TRUE(push.notificationsAllowed());
    EXPECT_TRUE(push.deliverDeviceToken("one"));
    push.registerForPush(&second);
    EXPECT_TRUE(push.deliverDeviceToken("two"));
    EXPECT_EQ(first.tokens, std::vector<std::string>{"one"});
    EXPECT_EQ(second.tokens, std::vector<std::string>{"two"});
    push.registerForPush(nullptr);
    EXPECT_FALSE(push.deliverDeviceToken("three"));
}

TEST(ConsoleTest, AMessageEndingInANewlineIsOneLine)
{
    testing::internal::CaptureStderr();
    platformConsoleWrite("bundle path: /x\n");
    platformConsoleWrite("cache path: /y");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "bundle path: /x\ncache path: /y\n");
    EXPECT_THROW(throwRuntimeError("fatal"), std::runtime_error);
}

TEST(FileQueriesTest, SizesAndDates)
{
    TestSupport::TempDir dir;
    EXPECT_EQ(PlatformUtils::getFileSize(dir.write("five", "12345").string()), 5);
    EXPECT_EQ(PlatformUtils::getFileSize((dir.path() / "missing").string()), -1);
    EXPECT_GT(PlatformUtils::getFreeDiskSpace(), 0);
    ScopedEnv tz{"TZ", "UTC"};
    tzset();
    EXPECT_EQ(PlatformUtils::formatDateTime(0), "01/01/70 00:00");
}

}  // namespace
}  // namespace Vrn
