#pragma once
// A pool of worker threads that runs jobs of one type through one work function, first in first
// out, and hands each job's result (or its exception) back through a future. The queue keeps
// only a weak reference to the holder of each future: a job whose holder was released before a
// thread took it is dropped unrun. Jobs queued before the queue is destroyed still run.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "common/DLog.h"

namespace Vrn {

template <class Signature>
class WorkerQueue;

template <class Result, class Job>
class WorkerQueue<Result(Job)> {
public:
    using Future = std::future<Result>;
    using Work = std::function<Result(Job)>;

    static constexpr std::size_t kMaxThreads = 255;

    WorkerQueue(std::size_t threadCount, Work work) : m_work(std::move(work))
    {
        VRN_ASSERT(threadCount != 0, "Can't create WorkerQueue with 0 threads");
        for (std::size_t i = 0; i < threadCount; ++i) {
            m_threads.emplace_back([this] { workerLoop(); });
            if (++s_threadCount > kMaxThreads) {
                shutDown();
                VRN_FAIL("Passed maximum thread limit (%zu)", kMaxThreads);
            }
        }
    }

    ~WorkerQueue() { shutDown(); }

    WorkerQueue(const WorkerQueue&) = delete;
    WorkerQueue& operator=(const WorkerQueue&) = delete;

    // Queues the job; the caller keeps the returned holder for as long as it wants the result.
    std::shared_ptr<Future> addWork(Job&& job)
    {
        VRN_ASSERT(m_running.load(), "Attempt to add work after destroying the queue");
        auto task = std::make_shared<std::packaged_task<Result()>>(
            [work = m_work, job = std::move(job)]() mutable { return work(std::move(job)); });
        auto holder = std::make_shared<Future>(task->get_future());
        {
            std::lock_guard lock(m_mutex);
            m_tasks.push_back({std::move(task), holder});
        }
        m_condition.notify_one();
        return holder;
    }

    // Worker threads of every queue of this kind.
    static std::size_t threadCount() { return s_threadCount.load(); }

private:
    struct Task {
        std::shared_ptr<std::packaged_task<Result()>> run;
        std::weak_ptr<Future> holder;
    };

    static void runTask(Task& task)
    {
        if (task.holder.lock()) (*task.run)();
    }

    void workerLoop()
    {
        while (m_running.load()) {
            Task task;
            {
                std::unique_lock lock(m_mutex);
                m_condition.wait(lock, [this] { return !m_tasks.empty() || !m_running.load(); });
                if (!m_running.load()) break;
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
            }
            runTask(task);
        }
        // Shutting down: what was queued before still runs.
        for (;;) {
            Task task;
            {
                std::lock_guard lock(m_mutex);
                if (m_tasks.empty()) return;
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
            }
            runTask(task);
        }
    }

    void shutDown()
    {
        {
            std::lock_guard lock(m_mutex);
            m_running.store(false);
        }
        m_condition.notify_all();
        for (std::thread& thread : m_threads) {
            if (!thread.joinable()) continue;
            --s_threadCount;
            thread.join();
        }
        m_threads.clear();
    }

    Work m_work;
    std::deque<Task> m_tasks;
    std::vector<std::thread> m_threads;
    std::atomic<bool> m_running{true};
    std::mutex m_mutex;
    std::condition_variable m_condition;
    static inline std::atomic<std::size_t> s_threadCount{0};
};

}  // namespace Vrn
