#pragma once
// The combat globals ("CombatGlobals"): the tuning numbers every combat part shares, the
// win-chance classes of predicted battles, and the playback speed and automatic-ultimates
// choice the player last made, which the next battle starts with.

#include <array>
#include <cstdint>

namespace Vrn::Combat {

// A predicted battle's class, 0 to 3; higher is a likelier win.
using WinChance = int32_t;

class Globals {
public:
    static Globals& instance();

    // Reads the section (required); resets the remembered choices.
    void load();

    // Tuning numbers
    float evasionConstant() const { return m_evasionConstant; }
    float accuracyConstant() const { return m_accuracyConstant; }
    float critAccuracyConstant() const { return m_critAccuracyConstant; }
    int64_t energyPerKill() const { return m_energyPerKill; }
    float energyPerDamageDealtMult() const { return m_energyPerDamageDealtMult; }
    float energyPerDamageReceivedMult() const { return m_energyPerDamageReceivedMult; }
    float lowHealthThreshold() const { return m_lowHealthThreshold; }
    const std::array<float, 3>& winChanceThreshold() const { return m_winChanceThreshold; }
    int64_t numSimulations() const { return m_numSimulations; }
    float healthReduction() const { return m_healthReduction; }
    bool extraTurnOnEnemyUltimate() const { return m_extraTurnOnEnemyUltimate; }
    int64_t baseNpcHp() const { return m_baseNpcHp; }
    int64_t baseNpcAttack() const { return m_baseNpcAttack; }
    float totalPowerMult() const { return m_totalPowerMult; }
    float maxEnergyGain() const { return m_maxEnergyGain; }

    // The class of a ratio of won battles; a ratio equal to a threshold takes the higher class.
    WinChance getWinChance(float ratio) const;

    // Remembered battle choices
    int32_t playbackSpeed() const { return m_playbackSpeed; }
    void setPlaybackSpeed(int32_t speed) { m_playbackSpeed = speed; }
    bool autoUltimates() const { return m_autoUltimates; }
    void setAutoUltimates(bool on) { m_autoUltimates = on; }

private:
    float m_evasionConstant = 0.0f;
    float m_accuracyConstant = 0.0f;
    float m_critAccuracyConstant = 0.0f;
    int64_t m_energyPerKill = 0;
    float m_energyPerDamageDealtMult = 0.0f;
    float m_energyPerDamageReceivedMult = 0.0f;
    float m_lowHealthThreshold = 0.0f;
    std::array<float, 3> m_winChanceThreshold{0.0f, 0.0f, 0.0f};
    int64_t m_numSimulations = 0;
    float m_healthReduction = 0.0f;
    bool m_extraTurnOnEnemyUltimate = true;
    int64_t m_baseNpcHp = 0;
    int64_t m_baseNpcAttack = 0;
    float m_totalPowerMult = 1.0f;
    float m_maxEnergyGain = 1.0f;

    int32_t m_playbackSpeed = 100;
    bool m_autoUltimates = false;
};

}  // namespace Vrn::Combat
