#include <gtest/gtest.h>

#include <stdexcept>

#include "common/DLog.h"
#include "common/Hooks.h"
#include "linux/PlatformSentry.h"
#include "linux/PlatformUtils.h"
#include "support/FileText.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using namespace Vrn;

TEST(PlatformSentryTest, FailedCheckReachesTheCrashReporter)
{
    std::vector<PlatformSentry::Report> sent;
    PlatformSentry::setTransport([&](const PlatformSentry::Report& r) { sent.push_back(r); });
    const auto saved = Hooks::registry();
    PlatformUtils::registerFoundationHooks();
    {
        TestSupport::LogCapture log;  // captures over the platform writer
        EXPECT_THROW(VRN_FAIL("Bad thing %d", 7), std::runtime_error);
    }
    Hooks::registry() = saved;
    PlatformSentry::setTransport(nullptr);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, "Assert: Bad thing 7");
    EXPECT_EQ(sent[0].extra.at("file"), "PlatformSentryTest.cpp");
    EXPECT_FALSE(sent[0].extra.at("line").empty());
}

TEST(PlatformSentryTest, WithoutATransportReportsAreKeptAsJsonLines)
{
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv state{"XDG_STATE_HOME", dir.path().string()};
    PlatformSentry::setTransport(nullptr);
    PlatformSentry::reportAssert("quote \" and\nline", "/src/a/File.cpp", 12);
    const std::string text = TestSupport::readFileText(dir.path() / "kestrin" / "crash-reports.jsonl");
    // One line, fields in order (earlier reports may have attached more, such as "loading_state").
    EXPECT_EQ(text.rfind("{\"client\":\"main\",\"message\":\"Assert: quote \\\" and\\nline\",\"file\":\"File.cpp\","
                         "\"line\":\"12\"",
                         0),
              0u)
        << text;
    EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
}
