#include "LootCategoryFactory.h"

namespace Vrn {

LootCategoryFactory& LootCategoryFactory::instance()
{
    static LootCategoryFactory factory;
    return factory;
}

}  // namespace Vrn
