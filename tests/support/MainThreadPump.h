#pragma once
// Runs the main-thread queue while work on other threads (transfers, a server) posts back to it.

#include <chrono>
#include <functional>
#include <thread>

#include "common/Asio.h"

namespace Vrn::TestSupport {

// Until the condition holds or the time passes; false on time-out.
inline bool pumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Asio::drainMainThreadQueue();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// For a moment (to see that nothing arrives).
inline void pumpFor(int milliseconds)
{
    pumpUntil([] { return false; }, std::chrono::milliseconds(milliseconds));
}

}  // namespace Vrn::TestSupport
