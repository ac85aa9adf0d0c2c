#include "LootDropPoolCollectionFactory.h"

namespace Vrn {

LootDropPoolCollectionFactory& LootDropPoolCollectionFactory::instance()
{
    static LootDropPoolCollectionFactory factory;
    return factory;
}

}  // namespace Vrn
