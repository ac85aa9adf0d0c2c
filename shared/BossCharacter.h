#pragma once
// A boss on the campus: a combatant with a tier state and a posse of guard squatters. This form
// keeps what the campus reads and sets: its battle state, its tier state, its health after
// battles, its leave marker and leave test, and whether it has left.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Combatant.h"
#include "TieredBossInterface.h"

namespace Vrn {

class Squatter;

class BossCharacter : public Combatant, public TieredBossInterface {
public:
    explicit BossCharacter(std::shared_ptr<ZOActorInfo> info) : Combatant(std::move(info)) {}

    // Battle.
    int32_t battleState() const { return m_battleState; }
    void setBattleState(int32_t state) { m_battleState = state; }
    void applyDamageFraction(float fraction);
    float healthFraction() const { return m_healthFraction; }
    // The tier state (TieredBossInterface): 1 is ready (a tap opens its battle chooser). The boss
    // tiers set it; until they come a boss stays in state 0.
    static constexpr int32_t kTierReady = kActive;
    std::vector<std::shared_ptr<Squatter>>& posse() { return m_posse; }
    const std::vector<std::shared_ptr<Squatter>>& posse() const { return m_posse; }

    // Leaving.
    // A marked boss leaves at the next campus event; an unmarked one when its leave test holds.
    const std::string& leaveMarker() const { return m_leaveMarker; }
    void setLeaveMarker(std::string marker) { m_leaveMarker = std::move(marker); }
    bool shouldLeave() const { return m_leaveAnswer; }
    void setLeaveAnswer(bool leave) { m_leaveAnswer = leave; }
    void leave() { m_hasLeft = true; }
    bool hasLeft() const { return m_hasLeft; }
    // Left, and every posse guard marked removed.
    bool isGone() const;

private:
    int32_t m_battleState = 0;
    float m_healthFraction = 1.0f;
    std::vector<std::shared_ptr<Squatter>> m_posse;
    std::string m_leaveMarker;
    bool m_leaveAnswer = false;
    bool m_hasLeft = false;
};

}  // namespace Vrn
