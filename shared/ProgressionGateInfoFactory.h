#pragma once
// The progression gates: what a building's gate unlocks, costs and allows.
// Section "ProgressionGateInfo", keyed by "id"; every id yields a plain ProgressionGateInfo (a class name selects nothing),
// created on first request and cached until the next reload. One per process.

#include "ProgressionGateInfo.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class ProgressionGateInfoFactory : public ConfigObjectFactory<ProgressionGateInfo, ProgressionGateInfoFactory> {
public:
    static ProgressionGateInfoFactory& instance();

private:
    ProgressionGateInfoFactory() : ConfigObjectFactory("ProgressionGateInfo", "id") {}
};

}  // namespace Vrn
