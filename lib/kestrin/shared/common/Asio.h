#pragma once
// The main-thread task queue: any thread posts a task, the engine's frame tick runs the
// ready tasks on the main thread, first in, first out.

#include <functional>
#include <memory>

namespace Vrn::Asio {

class Wrapper;

// The body of a task's handle; its back reference is null once the task is destroyed.
struct HandleImpl {
    Wrapper* wrapper = nullptr;
};

using Handle = std::shared_ptr<HandleImpl>;

// One posted task.
class Wrapper {
public:
    explicit Wrapper(std::function<void()> fn);
    ~Wrapper();
    Wrapper(const Wrapper&) = delete;
    Wrapper& operator=(const Wrapper&) = delete;

    // Runs the function once, when it has not run and is not empty.
    void run();

    Handle handle;
    bool done = false;
    std::function<void()> function;
};

// Hands a task from any thread to the main thread. Dropping the handle never cancels it.
Handle postToMainThread(std::function<void()> fn);

// Runs ready tasks on the calling (main) thread: at most five, or every ready one (including
// tasks posted by them) while the drain is unlimited. An exception from a task leaves the drain;
// the tasks behind it stay queued.
void drainMainThreadQueue();

// Replaces the queue with an empty one; waiting tasks are destroyed without running.
void resetMainThreadQueue();

void setUnlimitedDrain();
void clearUnlimitedDrain();

// The number of tasks a limited drain runs.
inline constexpr int kDrainLimit = 5;

}  // namespace Vrn::Asio
