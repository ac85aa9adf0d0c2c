#include <gtest/gtest.h>

#include "IntervalOccurrenceInfo.h"
#include "Torvik.pb.h"
#include "core/ServerClock.h"

using namespace Vrn;
namespace KM = KestrinMessages;

namespace {

class IntervalOccurrenceInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServerClock::clearServerTime();
        ServerClock::setWallClock([this] { return clock; });
    }
    void TearDown() override { ServerClock::setWallClock({}); }

    static IntervalOccurrenceInfo with(std::initializer_list<int64_t> times, int64_t window = 604800)
    {
        IntervalOccurrenceInfo record(window);
        for (const int64_t t : times) record.addOccurrence(t);
        return record;
    }

    int64_t clock = 1000000;
};

using Times = std::deque<int64_t>;

TEST_F(IntervalOccurrenceInfoTest, FreshRecordHasTheSevenDayWindowAndNothingInIt)
{
    const IntervalOccurrenceInfo record;
    EXPECT_EQ(record.interval(), 604800);
    EXPECT_EQ(record.numOccurrencesInLastSeconds(1000000000), 0u);
    EXPECT_EQ(record.firstOccurrenceInLastSeconds(1000000000), -1);
}

TEST_F(IntervalOccurrenceInfoTest, QueriesCountFromTheBackAndSearchALowerBound)
{
    const auto record = with({100, 200, 300});
    EXPECT_EQ(record.numOccurrencesSince(200), 2u);
    EXPECT_EQ(record.numOccurrencesSince(301), 0u);
    EXPECT_EQ(record.firstOccurrenceSince(150), 200);
    EXPECT_EQ(record.firstOccurrenceSince(301), -1);
    EXPECT_TRUE(record.hasOccurrence(200));
    EXPECT_FALSE(record.hasOccurrence(201));

    clock = 350;
    EXPECT_EQ(record.numOccurrencesInLastSeconds(150), 2u);
    EXPECT_EQ(record.firstOccurrenceInLastSeconds(260), 100);
}

TEST_F(IntervalOccurrenceInfoTest, AddSortsOnlyWhenTheNewTimeIsBelowTheLast)
{
    struct Case {
        std::initializer_list<int64_t> times;
        Times expected;
    };
    for (const Case& c : {Case{{100, 200, 150}, {100, 150, 200}}, Case{{100, 50}, {50, 100}},
                          Case{{100, 200, 250}, {100, 200, 250}}})
        EXPECT_EQ(with(c.times).occurrenceTimestamps(), c.expected);
}

TEST_F(IntervalOccurrenceInfoTest, RecordingAnEarlierNowLeavesTheListUnsortedAndCountsStopThere)
{
    IntervalOccurrenceInfo record;
    clock = 500;
    record.recordOccurrence();
    clock = 300;
    record.recordOccurrence();
    clock = 400;
    record.recordOccurrence();
    EXPECT_EQ(record.occurrenceTimestamps(), (Times{500, 300, 400}));
    // From the back: 400 counts, 300 is older and stops the walk before 500.
    EXPECT_EQ(record.numOccurrencesSince(350), 1u);
}

TEST_F(IntervalOccurrenceInfoTest, LoadDropsExpiredTimesFromTheFrontOnly)
{
    KM::IntervalOccurrenceInfo saved;
    for (const int64_t t : {5, 300, 200000}) saved.add_occurrence_timestamps(t);
    EXPECT_EQ(saved.SerializeAsString(), std::string("\x0a\x06\x05\xac\x02\xc0\x9a\x0c", 8));

    IntervalOccurrenceInfo record;
    clock = 300 + 604800;  // 300 stands exactly at the window's edge
    record.load(saved);
    EXPECT_EQ(record.occurrenceTimestamps(), (Times{300, 200000}));
    clock += 1;
    record.load(saved);
    EXPECT_EQ(record.occurrenceTimestamps(), (Times{200000}));

    clock = 1000000000;
    record.load(saved);
    EXPECT_TRUE(record.occurrenceTimestamps().empty());
    KM::IntervalOccurrenceInfo empty;
    record.save(empty);
    EXPECT_EQ(empty.ByteSizeLong(), 0u);

    // Only the front is examined: an old time behind a newer one stays.
    KM::IntervalOccurrenceInfo unsorted;
    for (const int64_t t : {clock, int64_t(5)}) unsorted.add_occurrence_timestamps(t);
    record.load(unsorted);
    EXPECT_EQ(record.occurrenceTimestamps(), (Times{clock, 5}));
}

TEST_F(IntervalOccurrenceInfoTest, JsonReadsNonNumbersAsZeroAndWritesTheList)
{
    clock = 10;  // the window reaches back before 0, so nothing expires
    IntervalOccurrenceInfo record;
    record.loadFromJson(JsonMap(R"({"occurrenceTimestamps": [1, "x", 3]})"));
    EXPECT_EQ(record.occurrenceTimestamps(), (Times{1, 0, 3}));
    EXPECT_EQ(record.toJson().toJsonString(), R"({"occurrenceTimestamps":[1,0,3]})");

    record.loadFromJson(JsonMap(R"({"other": 1})"));
    EXPECT_TRUE(record.occurrenceTimestamps().empty());

    clock = 1000000;
    record.loadFromJson(JsonMap(R"({"occurrenceTimestamps": [2, 999999]})"));
    EXPECT_EQ(record.occurrenceTimestamps(), (Times{999999}));
}

TEST_F(IntervalOccurrenceInfoTest, KeyedRecordsSaveInKeyOrderAndLoadWithTheGivenWindow)
{
    google::protobuf::RepeatedPtrField<KM::Str_IntervalOccurrence> saved;
    IntervalOccurrenceInfo::saveMap({{"b", with({999990, 999995})}, {"a", with({999999})}}, saved);
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved.Get(0).key(), "a");

    const auto back = IntervalOccurrenceInfo::loadMap(saved, 7);
    EXPECT_EQ(back.at("a").interval(), 7);
    EXPECT_EQ(back.at("b").occurrenceTimestamps(), (Times{999995}));
}

}  // namespace
