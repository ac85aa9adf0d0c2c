#pragma once
// The battle perks that combatants name by "battlePerkId".
// Section "BattlePerk", keyed by "id"; records are built on first request and cached until the next
// reload. One per process, created on first use.

#include <string>

#include "BattlePerk.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class BattlePerkFactory : public ConfigObjectFactory<BattlePerk, BattlePerkFactory> {
public:
    static BattlePerkFactory& instance();

    // Whether some perk levels with this loot (exact id); builds the perks it walks, in id order.
    bool isMaterialRequiredByAnyPerk(const std::string& lootId);

private:
    BattlePerkFactory() : ConfigObjectFactory("BattlePerk", "id") {}
};

}  // namespace Vrn
