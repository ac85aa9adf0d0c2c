#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "2d/Node.h"
#include "base/Director.h"
#include "base/Ref.h"
#include "base/Scheduler.h"
#include "common/Error.h"
#include "core/CountdownTimer.h"
#include "ServicesTestSupport.h"

namespace {

class CountdownTimerTest : public ::testing::Test {
protected:
    CountdownTimerTest()
    {
        parent = sg::Node::make();
        parent->retain();
        parent->onEnterScene();
        parent->onEnterTransitionFinished();
    }
    ~CountdownTimerTest() override
    {
        parent->removeAllChildNodesWithCleanup(true);
        parent->onExitScene();
        parent->release();
        sg::ReleasePoolStack::getInstance()->topPool()->drain();
    }
    Vrn::CountdownTimer* makeTimer(double interval)
    {
        auto* timer = Vrn::CountdownTimer::create([this](double p) { reports.push_back(p); }, interval);
        parent->attachChild(timer);
        return timer;
    }
    static void frame(float dt) { sg::Director::getInstance()->getScheduler()->tick(dt); }

    sg::Node* parent;
    std::vector<double> reports;
};

TEST_F(CountdownTimerTest, TicksReportProgressAndTheLastReportsExactlyOne)
{
    auto* timer = makeTimer(1.0);
    EXPECT_FALSE(timer->isRunning());
    timer->start(3, 10);
    EXPECT_TRUE(timer->isRunning());
    timer->tick(1.0f);
    timer->tick(1.0f);
    EXPECT_TRUE(timer->isRunning());
    timer->tick(1.0f);
    EXPECT_FALSE(timer->isRunning());
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0], double(0.8f));
    EXPECT_EQ(reports[1], double(0.9f));
    EXPECT_EQ(reports[2], 1.0);
}

TEST_F(CountdownTimerTest, SchedulerDrivesTheTicksUntilTheCountEnds)
{
    auto* timer = makeTimer(0.5);
    timer->start(1.2, 2.0);
    for (int i = 0; i < 10; ++i) frame(0.5f);
    // 0.5, 1.0, then 1.5 passes the end: three ticks, then nothing more.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports.back(), 1.0);
    EXPECT_FALSE(timer->isRunning());
    EXPECT_FALSE(timer->isKeyScheduled("tick"));
}

TEST_F(CountdownTimerTest, ALongTickEndsAtOnceAndRestartKeepsCounting)
{
    auto* timer = makeTimer(1.0);
    timer->start(2, 4);
    timer->tick(5.0f);
    EXPECT_EQ(reports, std::vector<double>{1.0});
    EXPECT_FALSE(timer->isRunning());

    // Remaining above the total reports negative progress.
    reports.clear();
    timer->start(6, 4);
    timer->start(6, 4);  // while counting: only the times change
    timer->tick(1.0f);
    EXPECT_EQ(reports, std::vector<double>{double(float(1.0 - 5.0 / 4.0))});
    EXPECT_LT(reports[0], 0.0);
}

TEST_F(CountdownTimerTest, CleanupAndStopEndTheCount)
{
    auto* timer = makeTimer(0.1);
    timer->start(5, 5);
    timer->stop();
    EXPECT_FALSE(timer->isRunning());
    frame(0.2f);
    frame(0.2f);
    EXPECT_TRUE(reports.empty());

    timer->start(5, 5);
    parent->removeChildNode(timer, true);
    EXPECT_FALSE(timer->isRunning());
}

TEST_F(CountdownTimerTest, CallbackFailureGoesToTheErrorPath)
{
    ServicesTest::ErrorCapture errors;
    auto* timer = Vrn::CountdownTimer::create([](double) { throw std::runtime_error("bad redraw"); }, 1.0);
    parent->attachChild(timer);
    timer->start(2, 2);
    EXPECT_NO_THROW(timer->tick(1.0f));
    ASSERT_EQ(errors.shown.size(), 1u);
    EXPECT_EQ(errors.shown[0].first, "ENGINE_COUNTDOWN_TIMER_ERROR_TITLE");
    EXPECT_EQ(errors.shown[0].second, "bad redraw");
    EXPECT_TRUE(timer->isRunning());  // the count goes on
}

}  // namespace
