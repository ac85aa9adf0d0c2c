#include <gtest/gtest.h>

#include "TimedActivity.h"
#include "Torvik.pb.h"
#include "support/FailureText.h"

using namespace Vrn;

namespace {

TEST(TimedActivityTest, RemainingDefaultsToTheTotalAndIsNeverClampedToIt)
{
    struct Case {
        double total;
        double remaining;
        double expected;
    };
    const Case cases[] = {
        {60, TimedActivity::kSameAsTotal, 60}, {60, 10, 10}, {60, 90, 90}, {0, TimedActivity::kSameAsTotal, 0}};
    for (const Case& c : cases) {
        const TimedActivity made(c.total, c.remaining);
        EXPECT_EQ(made.getTotal(), c.total);
        EXPECT_EQ(made.getRemaining(), c.expected) << c.total << " " << c.remaining;
        TimedActivity reset(5, 1);
        reset.reset(c.total, c.remaining);
        EXPECT_EQ(reset.getTotal(), c.total);
        EXPECT_EQ(reset.getRemaining(), c.expected);
    }
    EXPECT_EQ(TimedActivity(60).getRemaining(), 60);
    TimedActivity restarted(60, 3);
    restarted.reset(30, 0);
    EXPECT_TRUE(restarted.isComplete());
    EXPECT_EQ(restarted.getTotal(), 30);
    EXPECT_TRUE(TimedActivity(0).isComplete()) << "a total of 0 is complete at once";
}

TEST(TimedActivityTest, PassTimeCountsDownAndReportsCompletion)
{
    struct Case {
        double remaining;
        double step;
        bool clamp;
        double after;
        bool complete;
    };
    const Case cases[] = {
        {3, 5, true, 0, true},      // clamped at 0
        {3, 5, false, -2, true},    // the overshoot kept
        {10, 4, true, 6, false},    // still running
        {10, 0, true, 10, false},   // a step of 0 changes nothing
        {10, -5, true, 15, false},  // a negative step lengthens
        {-2, -5, true, -2, true},   // a complete countdown ignores the step
        {0, 3, false, 0, true},
    };
    for (const Case& c : cases) {
        TimedActivity countdown(100, c.remaining);
        EXPECT_EQ(countdown.passTime(c.step, c.clamp), c.complete) << c.remaining << " - " << c.step;
        EXPECT_EQ(countdown.getRemaining(), c.after) << c.remaining << " - " << c.step;
        EXPECT_EQ(countdown.getTotal(), 100);
    }
    TimedActivity running(100, 40);
    running.complete();
    EXPECT_TRUE(running.isComplete());
    EXPECT_EQ(running.getRemaining(), 0);
}

TEST(TimedActivityTest, AStepLostInTheRemainingTimeIsFatal)
{
    for (const double remaining : {TimedActivity::kSameAsTotal, 1e20}) {
        TimedActivity countdown(remaining);
        const std::string message = TestSupport::failure([&] { countdown.passTime(1, true); });
        EXPECT_NE(message.find("There was a problem with the range between"), std::string::npos) << message;
        EXPECT_NE(message.find("in TimedActivity::passTime, they are not comparable!"), std::string::npos) << message;
    }
    // The marker as the total makes the remaining time the marker too; a step of 0 is still fine.
    TimedActivity huge(TimedActivity::kSameAsTotal);
    EXPECT_FALSE(huge.passTime(0, true));
}

TEST(TimedActivityTest, FractionsAreUnclampedAndZeroForAZeroTotal)
{
    struct Case {
        double total;
        double remaining;
        double progress;
        double fraction;
    };
    const Case cases[] = {{100, 25, 0.75, 0.25}, {100, 150, -0.5, 1.5}, {0, 5, 0, 0}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        const TimedActivity countdown(c.total, c.remaining);
        EXPECT_DOUBLE_EQ(countdown.getProgress(), c.progress) << c.total << " " << c.remaining;
        EXPECT_DOUBLE_EQ(countdown.getRemainingFraction(), c.fraction) << c.total << " " << c.remaining;
    }
}

TEST(TimedActivityTest, SavingAndLoadingKeepBothValuesAndAMissingFieldKeepsTheCurrentOne)
{
    KestrinMessages::TimedProgress saved;
    TimedActivity(120, 45.5).save(saved);
    ASSERT_TRUE(saved.has_total_time());
    ASSERT_TRUE(saved.has_remaining_time());
    const TimedActivity loaded(saved);
    EXPECT_EQ(loaded.getTotal(), 120);
    EXPECT_EQ(loaded.getRemaining(), 45.5);

    KestrinMessages::TimedProgress remainingOnly;
    remainingOnly.set_remaining_time(7);
    TimedActivity countdown(30, 20);
    countdown.load(remainingOnly);
    EXPECT_EQ(countdown.getTotal(), 30);
    EXPECT_EQ(countdown.getRemaining(), 7);
    EXPECT_EQ(TimedActivity(KestrinMessages::TimedProgress()).getTotal(), 0);
}

}  // namespace
