#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "common/WorkerQueue.h"

namespace {

using Queue = Vrn::WorkerQueue<int(int)>;

// A gate the first job waits on, so later jobs queue up behind it.
struct Gate {
    std::mutex mutex;
    std::condition_variable cv;
    bool open = false;
    void wait()
    {
        std::unique_lock lock(mutex);
        cv.wait(lock, [this] { return open; });
    }
    void release()
    {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        cv.notify_all();
    }
};

TEST(WorkerQueueTest, RunsJobsInOrderAndCarriesExceptions)
{
    std::vector<int> order;
    std::mutex mutex;
    Queue queue(1, [&](int job) {
        if (job < 0) throw std::invalid_argument("negative");
        std::lock_guard lock(mutex);
        order.push_back(job);
        return job * 2;
    });
    std::vector<std::shared_ptr<Queue::Future>> holders;
    for (int i = 0; i < 20; ++i) holders.push_back(queue.addWork(int(i)));
    auto failing = queue.addWork(-1);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(holders[i]->get(), i * 2);
    EXPECT_THROW(failing->get(), std::invalid_argument);
    std::vector<int> expected(20);
    for (int i = 0; i < 20; ++i) expected[i] = i;
    EXPECT_EQ(order, expected);
}

TEST(WorkerQueueTest, ReleasedHolderCancelsAQueuedJob)
{
    Gate gate;
    std::atomic<int> ran{0};
    std::vector<int> seen;
    std::mutex mutex;
    Queue queue(1, [&](int job) {
        if (job == 0) gate.wait();
        std::lock_guard lock(mutex);
        seen.push_back(job);
        ++ran;
        return job;
    });
    auto blocker = queue.addWork(0);
    auto dropped = queue.addWork(1);
    auto kept = queue.addWork(2);
    dropped.reset();
    gate.release();
    EXPECT_EQ(kept->get(), 2);
    EXPECT_EQ(seen, (std::vector<int>{0, 2}));
}

TEST(WorkerQueueTest, QueuedJobsStillRunAtShutdownAndLimitsAreFatal)
{
    Gate gate;
    std::vector<std::shared_ptr<Queue::Future>> holders;
    {
        Queue queue(1, [&](int job) {
            if (job == 0) gate.wait();
            return job + 100;
        });
        for (int i = 0; i < 5; ++i) holders.push_back(queue.addWork(int(i)));
        std::thread opener([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            gate.release();
        });
        opener.join();
    }  // destroyed with jobs queued
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(holders[i]->wait_for(std::chrono::seconds(0)), std::future_status::ready);
        EXPECT_EQ(holders[i]->get(), i + 100);
    }

    EXPECT_THROW(Queue(0, [](int j) { return j; }), std::runtime_error);
    const std::size_t before = Queue::threadCount();
    try {
        Queue big(300, [](int j) { return j; });
        FAIL() << "a queue of 300 threads was made";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Passed maximum thread limit (255)"), std::string::npos);
    }
    EXPECT_EQ(Queue::threadCount(), before);
}

}  // namespace
