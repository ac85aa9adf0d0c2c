#pragma once
// One campus of the game player. This form is the saved record alone: it knows its owner, keeps
// its saved Campus message as loaded and writes it back unchanged, and holds nothing that stands
// on it yet, so its worth is 0 and it has no districts to queue.

#include <cstdint>
#include <memory>

namespace KestrinMessages {
class Campus;
}

namespace Vrn {

class ZOPlayer;

class Campus {
public:
    explicit Campus(ZOPlayer* owner);
    virtual ~Campus();
    Campus(const Campus&) = delete;
    Campus& operator=(const Campus&) = delete;

    ZOPlayer* owner() const { return m_owner; }

    // Save and load
    void load(const KestrinMessages::Campus& message);
    void save(KestrinMessages::Campus& message) const;
    // After the player has loaded; every time step of the player.
    void onLoaded() {}
    void passTime(double) {}
    const KestrinMessages::Campus& record() const { return *m_record; }

    // Worth of what stands on the campus, in regular currency.
    int64_t worth() const { return 0; }
    // Queues the locked districts whose unlock goal is active.
    void queueDistrictsWithActiveGoal() {}

private:
    ZOPlayer* m_owner;
    std::unique_ptr<KestrinMessages::Campus> m_record;
};

}  // namespace Vrn
