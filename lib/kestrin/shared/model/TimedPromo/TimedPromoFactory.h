#pragma once
// The process-wide factory of timed-promotion records from the "TimedPromo" section.

#include <string>

#include "core/ConfigObjectFactory.h"
#include "model/TimedPromo/PromoTypes.h"

namespace Vrn::TimedPromo {

class Factory : public ConfigObjectFactory<BasePromo, Factory> {
public:
    static Factory& getInstance();

    // "Absolute", "Offset" or "Event"; any other name is fatal.
    BasePromo* newObject(const std::string& className) override;

private:
    Factory();
};

}  // namespace Vrn::TimedPromo
