#include "BattleBuff.h"

#include <algorithm>

#include "common/DLog.h"

namespace Vrn {

BattleBuff::BattleBuff(std::shared_ptr<const BattleBuffInfo> info, std::optional<float> additive,
                       std::optional<float> multiplicative)
    : m_info(std::move(info)), m_additive(additive), m_multiplicative(multiplicative)
{
    if (!m_info) VRN_FAIL("A battle buff needs its record");
}

bool BattleBuff::appliesToClass(const std::string& battleClass) const
{
    const auto& classes = m_info->classesAppliedTo;
    return battleClass.empty() || classes.empty() || std::find(classes.begin(), classes.end(), battleClass) != classes.end();
}

bool BattleBuff::targets(const std::string& stat, const std::string& battleClass) const
{
    const auto& classes = m_info->classesAppliedTo;
    return m_info->statAffected == stat && std::find(classes.begin(), classes.end(), battleClass) != classes.end();
}

bool BattleBuff::raisesStat(const std::string& stat, const std::string& battleClass) const
{
    return targets(stat, battleClass) && (getAdditiveModifier() > 0 || getMultiplicativeModifier() > 1);
}

bool BattleBuff::lowersStat(const std::string& stat, const std::string& battleClass) const
{
    return targets(stat, battleClass) && (getAdditiveModifier() < 0 || getMultiplicativeModifier() < 1);
}

}  // namespace Vrn
