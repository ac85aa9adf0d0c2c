#include "base/AsyncTaskPool.h"

#include "base/Director.h"
#include "base/Scheduler.h"

namespace sg {

AsyncTaskPool::ThreadTasks::ThreadTasks(Scheduler* scheduler) : scheduler_(scheduler) {
    thread_ = std::thread([this] { workerLoop(); });
}

AsyncTaskPool::ThreadTasks::~ThreadTasks() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        while (!tasks_.empty()) {
            tasks_.pop();
            callbacks_.pop();
        }
    }
    wakeUp_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void AsyncTaskPool::ThreadTasks::enqueue(const TaskCallback& callback, void* argument,
                                         const std::function<void()>& task) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stop_) return;
        tasks_.push([task] { task(); });
        callbacks_.push(CallbackRecord{callback, argument});
    }
    wakeUp_.notify_one();
}

void AsyncTaskPool::ThreadTasks::workerLoop() {
    for (;;) {
        std::function<void()> task;
        CallbackRecord record;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wakeUp_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
            if (tasks_.empty()) return;
            task = std::move(tasks_.front());
            tasks_.pop();
            record = std::move(callbacks_.front());
            callbacks_.pop();
        }
        if (task) task();
        scheduler_->queueOnMainThread([record] {
            if (record.callback) record.callback(record.argument);
        });
    }
}

AsyncTaskPool::AsyncTaskPool(Scheduler* scheduler) {
    try {
        for (auto& q : queues_) q = new ThreadTasks(scheduler);
    } catch (...) {
        for (auto& q : queues_) {
            delete q;
            q = nullptr;
        }
        throw;
    }
}

AsyncTaskPool::~AsyncTaskPool() {
    for (auto& q : queues_) delete q;
}

AsyncTaskPool* AsyncTaskPool::getInstance() {
    static AsyncTaskPool* pool = new AsyncTaskPool(Director::getInstance()->getScheduler());
    return pool;
}

void AsyncTaskPool::enqueue(int kind, const TaskCallback& callback, void* argument,
                            const std::function<void()>& task) {
    queue(kind).enqueue(callback, argument, task);
}

}  // namespace sg
