#pragma once
// The battle buffs that class buffs and battle perks name.
// Section "BattleBuff", keyed by "id"; records are built on first request and cached until the next
// reload. One per process, created on first use.

#include "BattleBuffInfo.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class BattleBuffFactory : public ConfigObjectFactory<BattleBuffInfo, BattleBuffFactory> {
public:
    static BattleBuffFactory& instance();

private:
    BattleBuffFactory() : ConfigObjectFactory("BattleBuff", "id") {}
};

}  // namespace Vrn
