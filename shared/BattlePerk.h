#pragma once
// A battle perk: one record of the table "BattlePerk" (BattlePerkFactory). So far the keys that
// combatants and loot read: its id, the loot item it levels with, and the buff it grants.
// Immutable once read.

#include <string>

namespace Vrn {

class JsonMap;

struct BattlePerk {
    void initFromJson(const JsonMap& record);

    std::string id;
    std::string materialIdRequired;
    std::string buffId;  // "BattleBuff" id; empty for a perk without a buff
};

// Posted by the battle perk manager after a perk levelled up.
struct PerkLevelUp {
    const BattlePerk* perk = nullptr;
};

}  // namespace Vrn
