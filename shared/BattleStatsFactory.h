#pragma once
// The battle stats of combatants.
// Section "BattleStats", keyed by "id"; records are built on first request and cached until the next
// reload. One per process, created on first use.

#include "BattleStatsInfo.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class BattleStatsFactory : public ConfigObjectFactory<BattleStatsInfo, BattleStatsFactory> {
public:
    static BattleStatsFactory& instance();

private:
    BattleStatsFactory() : ConfigObjectFactory("BattleStats", "id") {}
};

}  // namespace Vrn
