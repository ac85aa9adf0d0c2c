#pragma once
// The battle filters: hero entries that battles require or admit.
// Section "BattleFilter", keyed by "id"; records are built on first request and cached until the next
// reload. One per process, created on first use.

#include "BattleFilter.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class BattleFilterFactory : public ConfigObjectFactory<BattleFilter, BattleFilterFactory> {
public:
    static BattleFilterFactory& instance();

private:
    BattleFilterFactory() : ConfigObjectFactory("BattleFilter", "id") {}
};

}  // namespace Vrn
