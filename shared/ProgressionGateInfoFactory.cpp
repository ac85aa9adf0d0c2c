#include "ProgressionGateInfoFactory.h"

namespace Vrn {

ProgressionGateInfoFactory& ProgressionGateInfoFactory::instance()
{
    static ProgressionGateInfoFactory factory;
    return factory;
}

}  // namespace Vrn
