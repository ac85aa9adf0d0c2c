#include "common/Asio.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <utility>

namespace Vrn::Asio {
namespace {

using Queue = std::deque<std::shared_ptr<Wrapper>>;

// The queue is created by the first post or reset and replaced by a reset. The lock guards
// creation and replacement as well as the tasks, so posts racing a reset are never lost
// into a queue being destroyed.
struct Shared {
    std::mutex mutex;
    std::unique_ptr<Queue> queue;
};

Shared& shared()
{
    static Shared s;
    return s;
}

std::atomic<bool> g_unlimited{false};

// Takes the next ready task, or null.
std::shared_ptr<Wrapper> popOne()
{
    auto& s = shared();
    std::lock_guard lock(s.mutex);
    if (!s.queue || s.queue->empty()) return nullptr;
    auto task = std::move(s.queue->front());
    s.queue->pop_front();
    return task;
}

}  // namespace

Wrapper::Wrapper(std::function<void()> fn)
    : handle(std::make_shared<HandleImpl>()), function(std::move(fn))
{
    handle->wrapper = this;
}

Wrapper::~Wrapper()
{
    if (handle) handle->wrapper = nullptr;
}

void Wrapper::run()
{
    if (done || !function) return;
    function();
    done = true;
}

Handle postToMainThread(std::function<void()> fn)
{
    auto wrapper = std::make_shared<Wrapper>(std::move(fn));
    Handle copy = wrapper->handle;
    auto& s = shared();
    std::lock_guard lock(s.mutex);
    if (!s.queue) s.queue = std::make_unique<Queue>();
    s.queue->push_back(std::move(wrapper));
    return copy;
}

void drainMainThreadQueue()
{
    int count = 0;
    for (;;) {
        auto task = popOne();
        if (!task) break;
        task->run();
        ++count;
        if (!g_unlimited.load() && count >= kDrainLimit) break;
    }
}

void resetMainThreadQueue()
{
    auto fresh = std::make_unique<Queue>();
    auto& s = shared();
    {
        std::lock_guard lock(s.mutex);
        std::swap(fresh, s.queue);
    }
    // The old tasks are destroyed here, outside the lock, without running.
}

void setUnlimitedDrain()
{
    g_unlimited.store(true);
}

void clearUnlimitedDrain()
{
    g_unlimited.store(false);
}

}  // namespace Vrn::Asio
