#include "model/TimedPromo/TimedPromoFactory.h"

namespace Vrn::TimedPromo {

Factory& Factory::getInstance()
{
    static Factory instance;
    return instance;
}

Factory::Factory() : ConfigObjectFactory("TimedPromo", "id") {}

BasePromo* Factory::newObject(const std::string& className)
{
    if (className == "Absolute") return new AbsolutePromo();
    if (className == "Offset") return new AbsoluteOffsetPromo();
    if (className == "Event") return new EventPromo();
    VRN_FAIL("Unknown TimedPromo class: %s", className.c_str());
}

}  // namespace Vrn::TimedPromo
