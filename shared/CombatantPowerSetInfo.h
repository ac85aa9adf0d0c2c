#pragma once
// One power set of a hero: an action, a passive or an ultimate ability with its texts. A record
// of the table "CombatantPowerSet"; exactly one of the keys "action", "passive", "ultimate"
// names the ability (the first present as a string wins).

#include <string>

#include "combat/CombatAbilityParam.h"
#include "common/Localization/LocalDataManager.h"

namespace Vrn {

class JsonMap;

struct CombatantPowerSetInfo {
    // Fatal for a record without any ability key, or with an empty one.
    void initFromJson(const JsonMap& record);

    std::string id;
    LocalizedText title;
    LocalizedText description;
    std::string icon;
    // Token of a format taking one argument per upgrade token of a tier.
    std::string upgradeDescription;
    LocalizedText lockedReason;
    Combat::AbilityType abilityType = Combat::AbilityType::Unknown;
    std::string abilityId;
};

}  // namespace Vrn
