#include "BattlePerkLockStyleFactory.h"

namespace Vrn {

BattlePerkLockStyleFactory& BattlePerkLockStyleFactory::instance()
{
    static BattlePerkLockStyleFactory factory;
    return factory;
}

}  // namespace Vrn
