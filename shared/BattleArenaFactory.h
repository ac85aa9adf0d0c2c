#pragma once
// The arenas of classic battles.
// Section "BattleArena", keyed by "id"; records are built on first request and cached until the next
// reload. One per process, created on first use.

#include "BattleArena.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class BattleArenaFactory : public ConfigObjectFactory<BattleArena, BattleArenaFactory> {
public:
    static BattleArenaFactory& instance();

private:
    BattleArenaFactory() : ConfigObjectFactory("BattleArena", "id") {}
};

}  // namespace Vrn
