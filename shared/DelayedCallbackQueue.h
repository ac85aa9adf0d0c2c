#pragma once
// Callbacks that fire once after a delay in seconds, advanced by the owner's pass-time. Each
// callback is bound to its own owner's lifetime: one whose owner has gone never fires and is
// dropped at the next update.

#include <vector>

#include "common/Notif/NCTraits.h"

namespace Vrn {

class DelayedCallbackQueue {
public:
    // Appends the callback; a delay of 0 or less fires at the next update.
    void add(const SafeCallback<void()>& callback, float delay);

    // Counts every entry down by dt and fires the due ones in insertion order. Entries added
    // while firing wait for the next update.
    void update(float dt);

    std::size_t size() const { return m_funcs.size(); }
    bool empty() const { return m_funcs.empty(); }

private:
    struct Entry {
        SafeCallback<void()> callback;
        float delay = 0;
    };

    std::vector<Entry> m_funcs;
};

}  // namespace Vrn
