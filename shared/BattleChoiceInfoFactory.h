#pragma once
// The configured battle choices.
// Section "BattleChoice", keyed by "id"; records are built on first request and cached until the next
// reload. One per process, created on first use.

#include "BattleChoiceInfo.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class BattleChoiceInfoFactory : public ConfigObjectFactory<BattleChoiceInfo, BattleChoiceInfoFactory> {
public:
    static BattleChoiceInfoFactory& instance();

private:
    BattleChoiceInfoFactory() : ConfigObjectFactory("BattleChoice", "id") {}
};

}  // namespace Vrn
