#include "BattlePerkFactory.h"

namespace Vrn {

BattlePerkFactory& BattlePerkFactory::instance()
{
    static BattlePerkFactory factory;
    return factory;
}

}  // namespace Vrn
