#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/CLog.h"
#include "common/Notif/NC.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

struct Watcher : Lifetime {
    std::vector<const CLog::Element*> seen;
    void onContentLog(const ContentLog& note) { seen.push_back(note.m_entry); }
};

// Each test uses its own format texts, since the registry lives for the process.
class CLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Notif::NC<Notif::Generic>::instance().subscribe<ContentLog>({&Watcher::onContentLog, watcher});
    }
    void TearDown() override { Notif::NC<Notif::Generic>::instance().unsubscribe(&watcher); }
    TestSupport::LogCapture log;
    Watcher watcher;
};

}  // namespace

TEST_F(CLogTest, RepeatsCountOneEntryLogAndAnnounceEveryTime)
{
    for (int i = 0; i < 3; ++i) VRN_CLOG("Length does not match; Duplicate IDs in %s?", "Buildings");
    ASSERT_EQ(watcher.seen.size(), 3u);
    EXPECT_EQ(watcher.seen[0], watcher.seen[2]);
    EXPECT_EQ(watcher.seen[2]->second, 3);
    ASSERT_EQ(log.lines().size(), 3u);
    const std::string prefix = "[common/CLog]:48 CLog: CLogTest: Length does not match; Duplicate IDs in Buildings? ";
    EXPECT_EQ(log.lines()[0], prefix + "(count: 1)");
    EXPECT_EQ(log.lines()[1], prefix + "(count: 2)");
    EXPECT_EQ(log.lines()[2], prefix + "(count: 3)");
}

TEST_F(CLogTest, MessageIsNotPartOfTheKeyButContextsAre)
{
    CLog::Element* first = nullptr;
    for (int id = 1; id <= 2; ++id) {
        auto* e = VRN_CLOG("Unknown id %d", id);
        if (!first) first = e;
    }
    auto* second = watcher.seen.back();
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->first.message, "Unknown id 1");
    EXPECT_EQ(second->second, 2);

    const CLog::Element* en = nullptr;
    for (const char* locale : {"en", "fr"}) {
        auto* e = VRN_CLOG_NAMED(locale, "Missing token %s", "A");
        if (!en) en = e;
    }
    auto* fr = watcher.seen.back();
    EXPECT_NE(en, fr);
    const CLog::Element* pairA = nullptr;
    for (const char* second : {"x", "y"}) {
        auto* e = VRN_CLOG_CONTEXT("Factory", second, "Missing token %s", "B");
        if (!pairA) pairA = e;
    }
    auto* pairB = watcher.seen.back();
    EXPECT_NE(pairA, pairB);
    EXPECT_EQ(pairA->first.context1, "Factory");
    EXPECT_EQ(pairA->first.context2, "x");
    EXPECT_EQ(CLog::describe(*pairB), "CLogTest: Missing token B (count: 1)");
}

TEST(CLogOrderTest, EntriesOrderBySourceFormatThenContexts)
{
    auto entry = [](std::string message, std::string_view source, std::string format, std::string c1) {
        CLog::Entry e;
        e.message = std::move(message);
        e.source = source;
        e.format = std::move(format);
        e.context1 = std::move(c1);
        return e;
    };
    const auto a = entry("m", "A", "f", "x");
    const auto b = entry("other message", "A", "f", "xy");
    const auto c = entry("m", "B", "a", "");
    EXPECT_TRUE(a < b);  // a prefix sorts first
    EXPECT_TRUE(b < c);  // source first
    const auto sameKey = entry("different", "A", "f", "x");
    EXPECT_FALSE(a < sameKey);
    EXPECT_FALSE(sameKey < a);
}
