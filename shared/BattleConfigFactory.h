#pragma once
// The battle definitions.
// Section "BattleConfig", keyed by "id"; records are built on first request and cached until the next
// reload. One per process, created on first use.

#include "BattleConfig.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class BattleConfigFactory : public ConfigObjectFactory<BattleConfig, BattleConfigFactory> {
public:
    static BattleConfigFactory& instance();

private:
    BattleConfigFactory() : ConfigObjectFactory("BattleConfig", "id") {}
};

}  // namespace Vrn
