#pragma once
// Three worker queues, each with its own thread. A task runs on its queue's worker; its
// completion callback runs later on the main thread through the director's scheduler.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>

namespace sg {

class Scheduler;

class AsyncTaskPool {
public:
    // Task kinds 0, 1 and 2, one queue each.
    static constexpr int kQueueCount = 3;

    using TaskCallback = std::function<void(void*)>;

    class ThreadTasks {
    public:
        // Starts the worker; completions go to the scheduler's main-thread queue.
        explicit ThreadTasks(Scheduler* scheduler);
        // Stops accepting tasks, discards waiting ones and joins the worker.
        ~ThreadTasks();
        ThreadTasks(const ThreadTasks&) = delete;
        ThreadTasks& operator=(const ThreadTasks&) = delete;

        // Queues a task and its completion; dropped silently once the queue is stopped.
        void enqueue(const TaskCallback& callback, void* argument, const std::function<void()>& task);

    private:
        struct CallbackRecord {
            TaskCallback callback;
            void* argument;
        };

        void workerLoop();

        std::thread thread_;
        std::queue<std::function<void()>> tasks_;
        std::queue<CallbackRecord> callbacks_;
        std::mutex mutex_;
        std::condition_variable wakeUp_;
        bool stop_ = false;
        Scheduler* scheduler_;
    };

    // The pool, made on first use with its three workers.
    static AsyncTaskPool* getInstance();

    // Queues on the queue of the kind (0 to 2).
    void enqueue(int kind, const TaskCallback& callback, void* argument, const std::function<void()>& task);
    ThreadTasks& queue(int kind) { return *queues_[kind]; }

    ~AsyncTaskPool();

private:
    explicit AsyncTaskPool(Scheduler* scheduler);

    ThreadTasks* queues_[kQueueCount] = {};
};

}  // namespace sg
