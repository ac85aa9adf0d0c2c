#pragma once
// The battle perk lock styles: section "BattlePerkLockStyle", keyed by "id". Records are created
// on first request and cached until the next reload. One per process; the configuration load
// reloads it before combatant records are read.

#include "BattlePerkLockStyle.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class BattlePerkLockStyleFactory : public ConfigObjectFactory<BattlePerkLockStyle, BattlePerkLockStyleFactory> {
public:
    static BattlePerkLockStyleFactory& instance();

private:
    BattlePerkLockStyleFactory() : ConfigObjectFactory("BattlePerkLockStyle", "id") {}
};

}  // namespace Vrn
