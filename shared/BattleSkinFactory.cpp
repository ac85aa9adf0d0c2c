#include "BattleSkinFactory.h"

namespace Vrn {

BattleSkinFactory& BattleSkinFactory::instance()
{
    static BattleSkinFactory factory;
    return factory;
}

}  // namespace Vrn
