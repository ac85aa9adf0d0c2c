#pragma once
// A battle perk: one record of the table "BattlePerk" (BattlePerkFactory). Its texts, the buff
// it grants, its level set, the predicate that unlocks it, the material its levels count, the
// hints to obtain that material and its level-up rules. Immutable once read.

#include <string>
#include <vector>

#include "BattlePerkHint.h"

namespace Vrn {

class JsonMap;

struct BattlePerk {
    // Fatal when the four hint lists differ in length.
    void initFromJson(const JsonMap& record);

    // Unlocking: an empty predicate, or one that fails to run, counts as unlocked.
    bool isUnlocked() const;
    bool evaluateUnlockPredicate() const;

    std::string id;
    std::string buffId;  // "BattleBuff" id; empty for a perk without a buff
    std::string icon;
    std::string levelSet;
    std::string name;
    std::string flavorText;
    std::string statDescription;
    std::string noCurrentBonusStatDescription;
    std::string maxLevelStatDescription;
    std::string unlockPredicate;
    // The text of the configured token, looked up when read.
    std::string lockedReason;
    // Messages after which the unlock predicate is evaluated again.
    std::vector<std::string> predicateEvalMessage;
    std::string materialIdRequired;
    std::vector<BattlePerkHint> hints;
    bool isPremiumOnly = false;
    bool showPercentage = false;
    bool allowMaterialOverflow = false;
};

// Posted by the battle perk manager after a perk levelled up.
struct PerkLevelUp {
    const BattlePerk* perk = nullptr;
};

}  // namespace Vrn
