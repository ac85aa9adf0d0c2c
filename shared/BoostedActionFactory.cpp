#include "BoostedActionFactory.h"

namespace Vrn {

BoostedActionFactory& BoostedActionFactory::instance()
{
    static BoostedActionFactory factory;
    return factory;
}

}  // namespace Vrn
