#pragma once
// A regeneration rule: one record of the table "BattlePredicatedRegen"
// (BattlePredicatedRegenFactory). While its predicate holds it sets a combatant's heal rate; the
// note types it lists make the combatant try it again. Immutable once read.

#include <string>
#include <vector>

#include "Predicate.h"

namespace Vrn {

class JsonMap;

struct BattlePredicatedRegenInfo {
    void initFromJson(const JsonMap& record);

    std::string id;
    float healSecsPerPercent = 0;
    // Applies to every combatant.
    bool isGlobal = false;
    Predicate predicate;
    // Note type names after whose posting the rule is looked at again.
    std::vector<std::string> message;
};

}  // namespace Vrn
