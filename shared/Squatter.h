#pragma once
// An enemy that occupies a spot of the campus until a battle beats it. This form keeps what the
// campus reads and sets: its battle state (2 while taken into the current battle), the health it
// has left after battles, its removed mark with the busy count that delays its removal, its
// answer to the minute check's leave test, and the two flags of its save test.

#include <cstdint>
#include <memory>

#include "ZOActor.h"

namespace Vrn {

class Squatter;

// Posted once when a squatter is dismissed.
struct SquatterRemovedNote {
    Squatter* squatter = nullptr;
};

class Squatter : public ZOActor {
public:
    static constexpr int32_t kInBattle = 2;

    explicit Squatter(std::shared_ptr<ZOActorInfo> info);

    // Battle.
    int32_t battleState() const { return m_battleState; }
    void setBattleState(int32_t state) { m_battleState = state; }
    // Takes the fraction of its full health off what it has left (never below 0).
    void applyDamageFraction(float fraction);
    float healthFraction() const { return m_healthFraction; }

    // Leaving: dismissed squatters are removed by the campus once no longer busy.
    // The leave test of the minute check.
    bool shouldLeave() const { return m_leaveAnswer; }
    void setLeaveAnswer(bool leave) { m_leaveAnswer = leave; }
    // Marks it removed, tells its change and posts SquatterRemovedNote; a second call does nothing.
    void dismiss();
    bool isRemoved() const { return m_removed; }
    void setBusyCount(int32_t count) { m_busyCount = count; }
    int32_t busyCount() const { return m_busyCount; }
    // Removed and not busy.
    bool isFinished() const { return m_removed && m_busyCount == 0; }

    // Save test: with the first flag set it passes only with the second one set as well.
    void setSaveFlags(bool first, bool second)
    {
        m_firstSaveFlag = first;
        m_secondSaveFlag = second;
    }
    bool passesSaveTest() const { return !m_firstSaveFlag || m_secondSaveFlag; }

private:
    int32_t m_battleState = 0;
    float m_healthFraction = 1.0f;
    bool m_leaveAnswer = false;
    bool m_removed = false;
    int32_t m_busyCount = 0;
    bool m_firstSaveFlag = false;
    bool m_secondSaveFlag = false;
};

}  // namespace Vrn
