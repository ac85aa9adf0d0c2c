#pragma once
// The tutorial finger table: section "FingerInfo" keyed by "id". One per process.

#include <string>

#include "FingerInfo.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class FingerInfoFactory : public ConfigObjectFactory<FingerInfo, FingerInfoFactory> {
public:
    static FingerInfoFactory& instance();

    FingerInfo* newObject(const std::string&) override { return new FingerInfo(); }

private:
    FingerInfoFactory() : ConfigObjectFactory("FingerInfo", "id") {}
};

}  // namespace Vrn
