#include "combat/CombatGlobals.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "combat/CombatJson.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"

namespace Vrn::Combat {

namespace {

using namespace Json;

// A number read as a 32-bit integer with the fraction dropped.
int64_t intAt(const JsonMap& json, const char* key, int64_t fallback)
{
    return isNumber(json.getType(key)) ? static_cast<int32_t>(json.getDoubleOr(key, 0.0)) : fallback;
}

}  // namespace

Globals& Globals::instance()
{
    static Globals globals;
    return globals;
}

void Globals::load()
{
    const JsonMap json = ConfigurationSet::getInstance().takeMap("CombatGlobals");
    m_evasionConstant = floatAt(json, "evasionConstant", 0.02f);
    m_accuracyConstant = floatAt(json, "accuracyConstant", 0.02f);
    m_critAccuracyConstant = floatAt(json, "critAccuracyConstant", 0.04f);
    m_energyPerKill = intAt(json, "energyPerKill", 0);
    m_energyPerDamageDealtMult = floatAt(json, "energyPerDamageDealtMult", 0.0f);
    m_energyPerDamageReceivedMult = floatAt(json, "energyPerDamageReceivedMult", 0.0f);

    std::vector<float> thresholds;
    if (json.getType("winChanceThreshold") == JsonValueType::Array) {
        const JsonArray list = json.getArray("winChanceThreshold");
        for (std::size_t i = 0; i < list.getSize(); ++i) thresholds.push_back(list.getFloatOr(i, 0.0f));
    }
    VRN_ASSERT(thresholds.size() == 3, "CombatGlobals: Expected %zu winChanceThreshold values. Received = %zu.",
               std::size_t(3), thresholds.size());
    std::sort(thresholds.begin(), thresholds.end());
    std::copy(thresholds.begin(), thresholds.end(), m_winChanceThreshold.begin());

    m_numSimulations = intAt(json, "numSimulations", 100);
    m_healthReduction = std::clamp(floatAt(json, "healthReduction", 0.0f), 0.0f, 1.0f);
    m_lowHealthThreshold = floatAt(json, "lowHealthThreshold", 0.25f);
    m_extraTurnOnEnemyUltimate = json.getType("extraTurnOnEnemyUltimate") == JsonValueType::Bool
                                     ? json.getBoolOr("extraTurnOnEnemyUltimate", true)
                                     : true;
    m_baseNpcHp = intAt(json, "baseNpcHp", 50);
    VRN_ASSERT(m_baseNpcHp > 0, "Globals.baseNpcHp expected to be >0. Received = %lld", static_cast<long long>(m_baseNpcHp));
    m_baseNpcAttack = intAt(json, "baseNpcAttack", 15);
    VRN_ASSERT(m_baseNpcAttack > 0, "Globals.baseNpcAttack expected to be >0. Received = %lld",
               static_cast<long long>(m_baseNpcAttack));
    m_totalPowerMult = floatAt(json, "totalPowerMult", 1.0f);
    VRN_ASSERT(m_totalPowerMult > 0.0f, "Globals.totalPowerMult expected to be >0. Received = %f",
               static_cast<double>(m_totalPowerMult));
    m_maxEnergyGain = floatAt(json, "maxEnergyGain", 1.0f);

    m_playbackSpeed = 100;
    m_autoUltimates = false;
}

WinChance Globals::getWinChance(float ratio) const
{
    if (ratio >= m_winChanceThreshold[2]) return 3;
    for (WinChance i = 0; i < 3; ++i)
        if (ratio < m_winChanceThreshold[static_cast<std::size_t>(i)]) return i;
    std::ostringstream thresholds;
    thresholds << m_winChanceThreshold[0] << "," << m_winChanceThreshold[1] << "," << m_winChanceThreshold[2];
    VRN_FAIL("Could not determine win chance with ratio = %f and thresholds = [%s]", static_cast<double>(ratio),
             thresholds.str().c_str());
    return 0;
}

}  // namespace Vrn::Combat
