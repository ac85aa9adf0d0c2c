#pragma once
// A buff in force on combatants: its "BattleBuff" record (shared with the table) and the
// additive and multiplicative values a perk level puts in place of the record's. Shared between
// the members of a party.

#include <memory>
#include <optional>
#include <string>

#include "BattleBuffInfo.h"

namespace Vrn {

class BattleBuff {
public:
    explicit BattleBuff(std::shared_ptr<const BattleBuffInfo> info, std::optional<float> additive = std::nullopt,
                        std::optional<float> multiplicative = std::nullopt);

    const BattleBuffInfo& info() const { return *m_info; }
    const std::string& statAffected() const { return m_info->statAffected; }
    bool isPartyWide() const { return m_info->applyToParty; }
    // The replacement when set, else the record's.
    float getAdditiveModifier() const { return m_additive.value_or(m_info->additiveModifier); }
    float getMultiplicativeModifier() const { return m_multiplicative.value_or(m_info->multiplicativeModifier); }

    // Counting against a battle class: the empty class, an empty class list, or a listed class.
    bool appliesToClass(const std::string& battleClass) const;
    // Whether it raises (lowers) the stat against a class it lists.
    bool raisesStat(const std::string& stat, const std::string& battleClass) const;
    bool lowersStat(const std::string& stat, const std::string& battleClass) const;

private:
    bool targets(const std::string& stat, const std::string& battleClass) const;

    std::shared_ptr<const BattleBuffInfo> m_info;
    std::optional<float> m_additive;
    std::optional<float> m_multiplicative;
};

}  // namespace Vrn
