#include "LootDropFactory.h"

namespace Vrn {

LootDropFactory& LootDropFactory::instance()
{
    static LootDropFactory factory;
    return factory;
}

}  // namespace Vrn
