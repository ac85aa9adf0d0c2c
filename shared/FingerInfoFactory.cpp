#include "FingerInfoFactory.h"

namespace Vrn {

FingerInfoFactory& FingerInfoFactory::instance()
{
    static FingerInfoFactory factory;
    return factory;
}

}  // namespace Vrn
