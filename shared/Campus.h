#pragma once
// One campus of the game player. This form is the record alone: it knows its owner and holds
// nothing that stands on it yet, so its worth is 0 and it has no districts to queue.

#include <cstdint>

namespace Vrn {

class ZOPlayer;

class Campus {
public:
    explicit Campus(ZOPlayer* owner) : m_owner(owner) {}
    virtual ~Campus() = default;

    ZOPlayer* owner() const { return m_owner; }
    // Worth of what stands on the campus, in regular currency.
    int64_t worth() const { return 0; }
    // Queues the locked districts whose unlock goal is active.
    void queueDistrictsWithActiveGoal() {}

private:
    ZOPlayer* m_owner;
};

}  // namespace Vrn
