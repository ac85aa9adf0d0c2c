#include "LootDropPoolFactory.h"

namespace Vrn {

LootDropPoolFactory& LootDropPoolFactory::instance()
{
    static LootDropPoolFactory factory;
    return factory;
}

}  // namespace Vrn
