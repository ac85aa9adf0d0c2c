#include "CombatantPower.h"

#include <boost/format.hpp>

#include "ZOPlayerServices.h"
#include "common/DLog.h"
#include "common/JsonMap.h"

namespace Vrn {

namespace {

// Boost keys and the combat stat they raise.
const std::pair<const char*, int32_t> kBoostKeys[] = {{"powerAttack", 3}, {"powerHealth", 0}, {"powerCrit", 6},
                                                      {"powerCritDmg", 7}, {"powerEvasion", 5}, {"powerSpeed", 1}};

}  // namespace

CombatantPower::CombatantPower(const JsonMap& record)
{
    setId = record.getString("setId");
    set.setId(setId);
    tier = record.getIntOr("tier", 0);
    if (tier <= 0) VRN_FAIL("CombatantPower from set '%s' expected tier>=1, received = %d", setId.c_str(), tier);
    for (const auto& [name, stat] : kBoostKeys) {
        const float boost = record.getFloatOr(name, 0.0f);
        if (boost > 0) statBoosts[stat] = boost;
    }
    price.setId(record.getString("priceId"));
    predicate = jsonGetStringOr(record, "predicate", Predicate::alwaysTrue);
    key = setId + std::to_string(tier);
    levelText = LocalizedText(record.getStringOr("levelText", key).c_str());
    unlockDescription = LocalizedText(record.getString("unlockDescription").c_str());
    upgradeTokens = record.getFloatList("upgradeTokens");
}

bool CombatantPower::isLocked() const
{
    return !predicate.evaluate();
}

bool CombatantPower::canAfford()
{
    ZOPlayerServices* player = ZOPlayerServices::local();
    return player && player->canAfford(*price.get());
}

std::string CombatantPower::upgradeDescription()
{
    if (tier <= 1) return {};
    const std::string format = LocalDataManager::getInstance().localize(set.get()->upgradeDescription);
    boost::format text(format);
    // A format with fewer or more places than tokens still gives its text.
    text.exceptions(boost::io::no_error_bits);
    for (const float token : upgradeTokens) text % ((token - 1.0f) * 100.0f);
    return text.str();
}

}  // namespace Vrn
