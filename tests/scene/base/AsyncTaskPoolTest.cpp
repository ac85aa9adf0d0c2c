#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "SceneTestDoubles.h"
#include "base/AsyncTaskPool.h"
#include "base/Director.h"
#include "base/Scheduler.h"

namespace {

using namespace std::chrono_literals;

// Ticks the scheduler until the condition holds or two seconds pass.
template <typename Cond>
bool tickUntil(sg::Scheduler* scheduler, Cond cond) {
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (!cond()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        scheduler->tick(0.0f);
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(AsyncTaskPool, TasksOfOneKindRunInOrderAndReportOnTheMainThread) {
    sg::AsyncTaskPool* pool = sg::AsyncTaskPool::getInstance();
    sg::Scheduler* scheduler = sg::Director::getInstance()->getScheduler();
    std::mutex m;
    std::vector<std::string> ran;
    std::vector<std::string> done;
    const auto mainThread = std::this_thread::get_id();
    int args[2] = {1, 2};
    for (int i = 0; i < 2; ++i) {
        pool->enqueue(
            0,
            [&, i](void* arg) {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                EXPECT_EQ(arg, &args[i]);
                done.push_back("done" + std::to_string(i));
            },
            &args[i],
            [&, i] {
                EXPECT_NE(std::this_thread::get_id(), mainThread);
                std::this_thread::sleep_for(i == 0 ? 20ms : 0ms);
                std::lock_guard<std::mutex> lock(m);
                ran.push_back("task" + std::to_string(i));
            });
    }
    EXPECT_TRUE(done.empty());
    ASSERT_TRUE(tickUntil(scheduler, [&] { return done.size() == 2; }));
    EXPECT_EQ(ran, (std::vector<std::string>{"task0", "task1"}));
    EXPECT_EQ(done, (std::vector<std::string>{"done0", "done1"}));
}

TEST(AsyncTaskPool, KindsRunInParallel) {
    sg::AsyncTaskPool* pool = sg::AsyncTaskPool::getInstance();
    sg::Scheduler* scheduler = sg::Director::getInstance()->getScheduler();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> longDone{false};
    std::atomic<bool> shortDone{false};
    pool->enqueue(1, [](void*) {}, nullptr, [released, &longDone] {
        released.wait_for(5s);
        longDone = true;
    });
    pool->enqueue(0, [](void*) {}, nullptr, [&shortDone] { shortDone = true; });
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (!shortDone && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(shortDone);
    EXPECT_FALSE(longDone);
    release.set_value();
    while (!longDone) std::this_thread::sleep_for(1ms);
    scheduler->tick(0.0f);
}

TEST(AsyncTaskPool, CompletionWaitsWhileTheDirectorIsPaused) {
    sg::Director* director = sg::Director::getInstance();
    scenetest::StepClock clock;
    director->setFrameClock(&clock);
    director->startFrames();
    std::atomic<bool> taskDone{false};
    bool reported = false;
    director->pauseDirector();
    sg::AsyncTaskPool::getInstance()->enqueue(2, [&](void*) { reported = true; }, nullptr, [&] { taskDone = true; });
    while (!taskDone) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(5ms);  // the completion is queued right after the task
    for (int i = 0; i < 5; ++i) director->runFrame();
    EXPECT_FALSE(reported);
    director->resumeDirector();
    director->runFrame();
    EXPECT_TRUE(reported);
    director->setFrameClock(nullptr);
}

TEST(AsyncTaskPool, StoppingAQueueDropsWaitingTasks) {
    auto* scheduler = new sg::Scheduler();
    std::atomic<bool> firstStarted{false};
    std::atomic<bool> firstDone{false};
    bool secondRan = false;
    int reports = 0;
    {
        sg::AsyncTaskPool::ThreadTasks queue(scheduler);
        queue.enqueue([&](void*) { ++reports; }, nullptr, [&] {
            firstStarted = true;
            std::this_thread::sleep_for(30ms);
            firstDone = true;
        });
        queue.enqueue([&](void*) { ++reports; }, nullptr, [&] { secondRan = true; });
        while (!firstStarted) std::this_thread::sleep_for(1ms);
    }  // stops: the running task finishes, the waiting one is discarded
    EXPECT_TRUE(firstDone);
    EXPECT_FALSE(secondRan);
    scheduler->tick(0.0f);
    EXPECT_EQ(reports, 1);
    scheduler->release();
}

}  // namespace
