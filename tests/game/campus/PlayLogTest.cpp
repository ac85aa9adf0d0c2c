#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayLog.h"
#include "Torvik.pb.h"
#include "support/FailureText.h"

using namespace Vrn;

namespace {

std::vector<PlayLog::Record> recordsOf(const PlayLog& log, const std::string& key)
{
    std::vector<PlayLog::Record> out;
    for (const auto& record : log.records())
        if (record.first == key) out.push_back(record);
    return out;
}

TEST(PlayLogTest, IncrementKeepsOneRecordPerCounter)
{
    PlayLog log;
    log.increment("relicOpened:r1");
    EXPECT_EQ(recordsOf(log, "relicOpened:r1"), (std::vector<PlayLog::Record>{{"relicOpened:r1", "1"}}));
    log.increment("relicOpened:r1");
    EXPECT_EQ(recordsOf(log, "relicOpened:r1"), (std::vector<PlayLog::Record>{{"relicOpened:r1", "2"}}));
    EXPECT_EQ(log.getInt("relicOpened:r1"), 2u);
    // A key that is a prefix of another is its own counter.
    EXPECT_EQ(log.getInt("relicOpened:r"), 0u);
}

TEST(PlayLogTest, CountsAreReadFromTheirLeadingDigits)
{
    struct Case {
        const char* value;
        uint64_t count;
    };
    for (const Case& c : {Case{"12abc", 12}, Case{"", 0}, Case{"  7", 7}, Case{"0", 0}}) {
        PlayLog log;
        log.addRecord("k", c.value);
        EXPECT_EQ(log.getInt("k"), c.count) << "value '" << c.value << "'";
    }
    PlayLog letters;
    letters.addRecord("k", "abc");
    EXPECT_EQ(TestSupport::failure([&] { letters.getInt("k"); }), "Invalid conversion from 'abc'");
    EXPECT_EQ(TestSupport::failure([&] { letters.increment("k"); }), "Invalid conversion from 'abc'");
    EXPECT_TRUE(letters.hasRecord("k", "abc")) << "a failed increment leaves the record";
}

TEST(PlayLogTest, TheFirstRecordOfAKeyInByteOrderIsTheCounter)
{
    PlayLog log;
    log.addRecord("k", "3");
    log.addRecord("k", "10");
    EXPECT_EQ(log.getInt("k"), 10u) << "\"10\" sorts before \"3\"";
    log.increment("k");
    EXPECT_EQ(recordsOf(log, "k"), (std::vector<PlayLog::Record>{{"k", "11"}, {"k", "3"}}));
}

TEST(PlayLogTest, AddRecordOnceCallsBackOnlyForANewPair)
{
    PlayLog log;
    int calls = 0;
    log.addRecordOnce("OneTimeHudDialogue", "intro", [&] { ++calls; });
    log.addRecordOnce("OneTimeHudDialogue", "intro", [&] { ++calls; });
    log.addRecordOnce("OneTimeHudDialogue", "outro", [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(log.hasRecord("OneTimeHudDialogue", "intro"));
    EXPECT_FALSE(log.hasRecord("OneTimeHudDialogue", "other"));
}

TEST(PlayLogTest, SaveAndLoadKeepEveryRecordButTurnInReadinessAndThePlayTime)
{
    PlayLog log;
    log.increment("latcherDestroyed_l1");
    log.addRecord("charEarlyAccess", "hero");
    log.addRecord("missionTurninReady", "m1");
    log.addPlayTime(12.5);
    log.addPlayTime(0.25);
    KestrinMessages::PlayLog saved;
    log.saveValues(saved);

    PlayLog loaded;
    loaded.loadValues(saved);
    EXPECT_EQ(loaded.getInt("latcherDestroyed_l1"), 1u);
    EXPECT_TRUE(loaded.hasRecord("charEarlyAccess", "hero"));
    EXPECT_FALSE(loaded.hasRecord("missionTurninReady", "m1"));
    EXPECT_EQ(loaded.records().size(), 2u);
    EXPECT_DOUBLE_EQ(loaded.playTime(), 12.75);
}

}  // namespace
