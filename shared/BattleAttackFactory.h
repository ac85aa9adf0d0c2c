#pragma once
// The battle attacks that battle skins name.
// Section "BattleAttack", keyed by "id"; records are built on first request and cached until the next
// reload. One per process, created on first use.

#include "BattleAttack.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class BattleAttackFactory : public ConfigObjectFactory<BattleAttack, BattleAttackFactory> {
public:
    static BattleAttackFactory& instance();

private:
    BattleAttackFactory() : ConfigObjectFactory("BattleAttack", "id") {}
};

}  // namespace Vrn
