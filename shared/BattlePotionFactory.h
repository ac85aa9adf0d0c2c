#pragma once
// The potions of the heal screens; the screens walk getIds() (ascending byte order).
// Section "BattlePotion", keyed by "id"; records are built on first request and cached until the next
// reload. One per process, created on first use.

#include "BattlePotion.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class BattlePotionFactory : public ConfigObjectFactory<BattlePotion, BattlePotionFactory> {
public:
    static BattlePotionFactory& instance();

private:
    BattlePotionFactory() : ConfigObjectFactory("BattlePotion", "id") {}
};

}  // namespace Vrn
