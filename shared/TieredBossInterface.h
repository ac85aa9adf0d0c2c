#pragma once
// The tier side of a boss that returns in tiers: its tier state. The tier timers, streaks and
// extensions come with the boss tiers; this form holds the state the boss's taps, notes and
// screens read.

#include <cstdint>

namespace Vrn {

class TieredBossInterface {
public:
    // Tier states.
    static constexpr int32_t kActive = 1;
    static constexpr int32_t kCooldown = 2;
    static constexpr int32_t kAwaitingExtension = 3;
    static constexpr int32_t kStreakCooldown = 4;

    virtual ~TieredBossInterface() = default;

    int32_t tierState() const { return m_tierState; }
    void setTierState(int32_t state) { m_tierState = state; }
    bool isInCooldown() const { return m_tierState == kCooldown || m_tierState == kStreakCooldown; }

private:
    int32_t m_tierState = 0;
};

}  // namespace Vrn
