#pragma once
// A hero entry that a battle requires or admits: one record of the table "BattleFilter"
// (BattleFilterFactory). The hero's character, an optional skin and least level, when the entry
// is hidden, and how it is ordered and sold on the screens. Immutable once read.

#include <cstdint>
#include <limits>
#include <string>

#include "Predicate.h"

namespace Vrn {

class JsonMap;

struct BattleFilter {
    void initFromJson(const JsonMap& record);

    // Whether the chooser and the goon attack screen leave the entry out now.
    bool isHidden() const { return hidePredicate.evaluate(); }
    // Whether the perk screens leave the entry out now.
    bool isHiddenInPerks() const { return hideInPerksVC.evaluate(); }

    std::string id;
    std::string requiredCharacter;
    std::string requiredSkin;  // empty for none
    std::string hitAttackId;
    std::string killAttackId;
    Predicate hidePredicate;
    Predicate hideInPerksVC;
    int32_t requiredLevel = -1;  // -1 for none
    bool unlockable = true;
    // Ascending on the screens; entries without one come last.
    int64_t displayOrder = std::numeric_limits<int64_t>::max();
    // The goon attack screen's instant purchase, for a premium amount above 0.
    bool canInstaBuy = false;
    int64_t instaBuyPremAmt = 0;
};

}  // namespace Vrn
