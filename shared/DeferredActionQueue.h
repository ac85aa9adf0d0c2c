#pragma once
// The local player's queue of actions to perform at its next pass-time: every pair queued
// before the pass starts runs in order; pairs queued while it runs wait for the next pass.

#include <deque>
#include <string>
#include <utility>

namespace Vrn {

class DeferredActionQueue {
public:
    // Appends a pair.
    void queueAction(const std::string& name, const std::string& argument);
    // Performs the pairs present now and removes them; nothing while a battle arena has the
    // pass-time.
    void runPass(bool arenaActive = false);

    size_t size() const { return m_queue.size(); }

private:
    std::deque<std::pair<std::string, std::string>> m_queue;
};

}  // namespace Vrn
