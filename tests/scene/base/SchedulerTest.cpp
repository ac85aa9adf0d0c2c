#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "base/Scheduler.h"

namespace {

using sg::Scheduler;

class SchedulerTest : public ::testing::Test {
protected:
    ~SchedulerTest() override { scheduler->release(); }

    void* target(int i) { return &targets[i]; }
    void step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) scheduler->tick(dt);
    }
    // A callback that records the accumulated time and the value passed.
    sg::SchedulerFunc recorder(std::vector<float>* at, std::vector<float>* passed = nullptr) {
        return [this, at, passed](float v) {
            at->push_back(scheduler->getAccumulatedTime());
            if (passed) passed->push_back(v);
        };
    }

    Scheduler* scheduler = new Scheduler();
    std::vector<std::string> log;
    int targets[64] = {};
};

// dt of 1/8 s keeps every sum exact.
constexpr float kStep = 0.125f;

TEST_F(SchedulerTest, IntervalZeroFiresEveryFrameAfterTheStartingFrame) {
    std::vector<float> at;
    scheduler->scheduleCallback(recorder(&at), target(0), 0.0f, false, "k");
    step(kStep);
    EXPECT_TRUE(at.empty());
    step(kStep, 3);
    EXPECT_EQ(at, (std::vector<float>{0.25f, 0.375f, 0.5f}));
}

TEST_F(SchedulerTest, RepeatAndDelay) {
    struct Case {
        float interval;
        uint32_t repeat;
        float delay;
        std::vector<float> firings;  // frame time since the starting frame
    };
    const Case cases[] = {
        {0.5f, 0, 0.0f, {0.5f}},
        {0.5f, 0, 1.0f, {1.0f}},
        {1.0f, 2, 0.5f, {0.5f, 1.5f, 2.5f}},
        {0.25f, 1, 0.0f, {0.25f, 0.5f}},
    };
    for (const Case& c : cases) {
        Scheduler* s = new Scheduler();
        std::vector<float> at;
        s->scheduleCallback([&](float) { at.push_back(s->getAccumulatedTime() - kStep); }, target(0), c.interval,
                            c.repeat, c.delay, false, "k");
        for (int i = 0; i < 40; ++i) s->tick(kStep);
        EXPECT_EQ(at, c.firings) << c.interval << " " << c.repeat << " " << c.delay;
        EXPECT_FALSE(s->isCallbackScheduled("k", target(0)));
        s->release();
    }
}

TEST_F(SchedulerTest, CallbackGetsTimeSinceThePreviousFiring) {
    std::vector<float> at, passed;
    scheduler->scheduleCallback(recorder(&at, &passed), target(0), 0.3f, false, "k");
    step(0.25f, 4);  // start, 0.25, 0.5 (fires), 0.25
    step(0.25f);     // 0.5 again
    EXPECT_EQ(passed, (std::vector<float>{0.5f, 0.5f}));
}

TEST_F(SchedulerTest, SchedulingAKeyAgainOnlyChangesTheInterval) {
    std::vector<float> at;
    scheduler->scheduleCallback(recorder(&at), target(0), 1.0f, 5, 0.0f, false, "k");
    scheduler->scheduleCallback(recorder(&at), target(0), 0.25f, 0, 3.0f, true, "k");
    step(kStep, 5);
    EXPECT_EQ(at.size(), 2u);  // interval 0.25 from the second call, repeat/delay/paused of the first
    scheduler->unscheduleCallback("k", target(0));
    EXPECT_FALSE(scheduler->isCallbackScheduled("k", target(0)));
}

TEST_F(SchedulerTest, TimerThatUnschedulesItselfStillLetsLaterTimersRun) {
    scheduler->scheduleCallback(
        [&](float) {
            log.push_back("a");
            scheduler->unscheduleCallback("a", target(0));
        },
        target(0), 0.0f, false, "a");
    scheduler->scheduleCallback([&](float) { log.push_back("b"); }, target(0), 0.0f, false, "b");
    step(kStep, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b"}));
    EXPECT_FALSE(scheduler->isCallbackScheduled("a", target(0)));
    EXPECT_TRUE(scheduler->isCallbackScheduled("b", target(0)));
}

TEST_F(SchedulerTest, UnschedulingTheRunningRecordFreesItAfterItsTurn) {
    scheduler->scheduleCallback(
        [&](float) {
            log.push_back("a");
            scheduler->unscheduleTarget(target(0));
        },
        target(0), 0.0f, false, "a");
    scheduler->scheduleCallback([&](float) { log.push_back("b"); }, target(0), 0.0f, false, "b");
    scheduler->scheduleCallback([&](float) { log.push_back("c"); }, target(1), 0.0f, false, "c");
    step(kStep, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "c"}));
    // The target can be scheduled afresh.
    scheduler->scheduleCallback([&](float) { log.push_back("d"); }, target(0), 0.0f, false, "d");
    step(kStep, 2);
    EXPECT_EQ(log.back(), "d");
}

TEST_F(SchedulerTest, TimerTargetsRunInTheOrderTheyWereAdded) {
    std::vector<int> order;
    std::vector<int> expected;
    for (int i = 0; i < 64; ++i) {
        const int t = (i * 37) % 64;
        expected.push_back(t);
        scheduler->scheduleCallback([&order, t](float) { order.push_back(t); }, target(t), 0.0f, false, "k");
    }
    // Removing and re-adding a target moves it to the end.
    scheduler->unscheduleTarget(target(expected[0]));
    scheduler->scheduleCallback([&order, t = expected[0]](float) { order.push_back(t); }, target(expected[0]), 0.0f,
                                false, "k");
    std::rotate(expected.begin(), expected.begin() + 1, expected.end());
    step(kStep, 2);
    EXPECT_EQ(order, expected);
}

TEST_F(SchedulerTest, TargetsAddedWhileTimersRunAreVisitedInTheSameWalk) {
    scheduler->scheduleCallback(
        [&](float) {
            log.push_back("a");
            scheduler->scheduleCallback([&](float) { log.push_back("late"); }, target(1), 0.0f, false, "late");
        },
        target(0), 0.0f, false, "a");
    step(kStep, 3);
    // The late timer is started in the walk that created it and fires in the next one.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "late"}));
}

class Counter : public sg::Ref {
public:
    void tickMe(float dt) { values.push_back(dt); }
    std::vector<float> values;
};

TEST_F(SchedulerTest, MethodTimers) {
    auto* counter = new Counter();
    const auto method = static_cast<sg::SEL_SCHEDULE>(&Counter::tickMe);
    scheduler->scheduleMethod(method, counter, 0.25f, 1, 0.0f, false);
    scheduler->scheduleCallback([](float) {}, counter, 0.0f, false, "other");
    step(kStep, 8);
    EXPECT_EQ(counter->values, (std::vector<float>{0.25f, 0.25f}));
    EXPECT_TRUE(scheduler->isCallbackScheduled("other", counter));
    scheduler->unscheduleTarget(counter);
    counter->release();
}

struct Updater {
    Updater(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    void update(float) { log->push_back(name); }
    std::vector<std::string>* log;
    std::string name;
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenInScheduleOrder) {
    Updater p1a(&log, "p1a"), zero1(&log, "zero1"), n5(&log, "n5"), zero2(&log, "zero2"), p1b(&log, "p1b"),
        system(&log, "system"), n1(&log, "n1");
    scheduler->scheduleUpdate(&p1a, 1, false);
    scheduler->scheduleUpdate(&zero1, 0, false);
    scheduler->scheduleUpdate(&n5, -5, false);
    scheduler->scheduleUpdate(&zero2, 0, false);
    scheduler->scheduleUpdate(&p1b, 1, false);
    scheduler->scheduleUpdate(&system, sg::kSchedulerPrioritySystem, false);
    scheduler->scheduleUpdate(&n1, -1, false);
    step(kStep);
    EXPECT_EQ(log, (std::vector<std::string>{"system", "n5", "n1", "zero1", "zero2", "p1a", "p1b"}));

    // A new priority outside a tick moves the entry.
    scheduler->scheduleUpdate(&zero1, 2, false);
    log.clear();
    step(kStep);
    EXPECT_EQ(log.back(), "zero1");
}

TEST_F(SchedulerTest, UpdateStoppedDuringATickIsSkippedThenRemoved) {
    Updater b(&log, "b");
    std::vector<std::string>* l = &log;
    scheduler->addPerFrameEntry(
        [&, l](float) {
            l->push_back("a");
            scheduler->stopUpdate(&b);
            // A changed priority during the tick is ignored and revives the entry's mark only.
        },
        target(0), 0, false);
    scheduler->scheduleUpdate(&b, 0, false);
    step(kStep);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    scheduler->stopUpdate(target(0));
    log.clear();
    step(kStep);
    EXPECT_TRUE(log.empty());
    // b was removed at the end of the first tick: scheduling it again adds a fresh entry.
    scheduler->scheduleUpdate(&b, 0, false);
    step(kStep);
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
}

TEST_F(SchedulerTest, EntryAddedDuringWalkRunsOnlyWhenBehindTheNextEntry) {
    Updater late(&log, "late"), early(&log, "early"), last(&log, "last");
    scheduler->addPerFrameEntry(
        [&](float) {
            log.push_back("first");
            scheduler->scheduleUpdate(&late, 5, false);     // behind: visited now
            scheduler->scheduleUpdate(&early, -9, false);   // in the finished negative list: not now
        },
        target(0), 0, false);
    scheduler->scheduleUpdate(&last, 0, false);
    step(kStep);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "last", "late"}));
}

TEST_F(SchedulerTest, TimeScaleScalesEverything) {
    scheduler->setTimeScale(0.5f);
    std::vector<float> updates, at, passed;
    scheduler->addPerFrameEntry([&](float dt) { updates.push_back(dt); }, target(0), 0, false);
    scheduler->scheduleCallback(recorder(&at, &passed), target(1), 0.0f, false, "k");
    step(0.25f, 2);
    EXPECT_EQ(updates, (std::vector<float>{0.125f, 0.125f}));
    EXPECT_EQ(passed, (std::vector<float>{0.125f}));
    EXPECT_FLOAT_EQ(scheduler->getAccumulatedTime(), 0.25f);
}

TEST_F(SchedulerTest, SuspendedTargetKeepsItsElapsedTime) {
    std::vector<float> at, passed;
    int updates = 0;
    scheduler->scheduleCallback(recorder(&at, &passed), target(0), 0.5f, false, "k");
    scheduler->addPerFrameEntry([&](float) { ++updates; }, target(0), 0, false);
    step(kStep, 3);  // start + 0.25 elapsed
    scheduler->suspendTarget(target(0));
    step(kStep, 10);
    EXPECT_TRUE(at.empty());
    EXPECT_EQ(updates, 3);
    scheduler->continueTarget(target(0));
    step(kStep, 2);
    EXPECT_EQ(passed, (std::vector<float>{0.5f}));
    EXPECT_EQ(updates, 5);
}

TEST_F(SchedulerTest, QueuedFunctionsRunAfterTimersInOrder) {
    scheduler->scheduleCallback([&](float) { log.push_back("timer"); }, target(0), 0.0f, false, "k");
    step(kStep);
    std::thread worker([&] {
        scheduler->queueOnMainThread([&] {
            log.push_back("q1");
            scheduler->queueOnMainThread([&] { log.push_back("q3"); });
        });
        scheduler->queueOnMainThread([&] { log.push_back("q2"); });
    });
    worker.join();
    step(kStep);
    EXPECT_EQ(log, (std::vector<std::string>{"timer", "q1", "q2"}));
    step(kStep);
    EXPECT_EQ(log, (std::vector<std::string>{"timer", "q1", "q2", "timer", "q3"}));
}

}  // namespace
