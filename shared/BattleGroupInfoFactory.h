#pragma once
// The battle groups.
// Section "BattleGroup", keyed by "groupId"; every id yields a plain BattleGroupInfo (a class name selects nothing),
// created on first request and cached until the next reload. One per process.

#include "BattleGroupInfo.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class BattleGroupInfoFactory : public ConfigObjectFactory<BattleGroupInfo, BattleGroupInfoFactory> {
public:
    static BattleGroupInfoFactory& instance();

private:
    BattleGroupInfoFactory() : ConfigObjectFactory("BattleGroup", "groupId") {}
};

}  // namespace Vrn
