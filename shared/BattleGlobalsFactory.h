#pragma once
// The battle globals: cost curves and win-chance settings that battle definitions name.
// Section "BattleGlobals", keyed by "id"; records are built on first request and cached until the next
// reload. One per process, created on first use.

#include "BattleGlobalInfo.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class BattleGlobalsFactory : public ConfigObjectFactory<BattleGlobalInfo, BattleGlobalsFactory> {
public:
    static BattleGlobalsFactory& instance();

private:
    BattleGlobalsFactory() : ConfigObjectFactory("BattleGlobals", "id") {}
};

}  // namespace Vrn
