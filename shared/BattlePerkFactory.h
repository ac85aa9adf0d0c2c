#pragma once
// The battle perks that combatants name by "battlePerkId".
// Section "BattlePerk", keyed by "id"; records are built on first request and cached until the next
// reload. One per process, created on first use.

#include "BattlePerk.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class BattlePerkFactory : public ConfigObjectFactory<BattlePerk, BattlePerkFactory> {
public:
    static BattlePerkFactory& instance();

private:
    BattlePerkFactory() : ConfigObjectFactory("BattlePerk", "id") {}
};

}  // namespace Vrn
