#include "DelayedCallbackQueue.h"

#include <algorithm>

#include "common/CheckedAt.h"

namespace Vrn {

void DelayedCallbackQueue::add(const SafeCallback<void()>& callback, float delay)
{
    m_funcs.push_back(Entry{callback, delay});
}

void DelayedCallbackQueue::update(float dt)
{
    if (m_funcs.empty()) return;
    const std::size_t n = m_funcs.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A fired callback may append entries: take the entry afresh on every turn.
        Entry& entry = VRN_CHECKED_AT(m_funcs, i);
        entry.delay -= dt;
        if (entry.delay > 0) continue;
        const SafeCallback<void()> due = entry.callback;
        entry.callback = SafeCallback<void()>();
        due();
    }
    std::erase_if(m_funcs, [](const Entry& entry) { return !entry.callback.isAlive(); });
}

}  // namespace Vrn
