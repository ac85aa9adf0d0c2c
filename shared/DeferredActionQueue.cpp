#include "DeferredActionQueue.h"

#include <vector>

#include "core/ActionPerformer.h"

namespace Vrn {

void DeferredActionQueue::queueAction(const std::string& name, const std::string& argument)
{
    m_queue.emplace_back(name, argument);
}

void DeferredActionQueue::runPass(bool arenaActive)
{
    if (arenaActive || m_queue.empty()) return;
    const std::vector<std::pair<std::string, std::string>> pass(m_queue.begin(), m_queue.end());
    // The pairs leave the queue even when one of them fails; the error goes on to the caller.
    size_t done = 0;
    try {
        for (const auto& [name, argument] : pass) {
            ++done;
            ActionPerformer::performAction(name, argument);
        }
    } catch (...) {
        m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(done));
        throw;
    }
    m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(pass.size()));
}

}  // namespace Vrn
