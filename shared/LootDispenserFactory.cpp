#include "LootDispenserFactory.h"

namespace Vrn {

LootDispenserFactory& LootDispenserFactory::instance()
{
    static LootDispenserFactory factory;
    return factory;
}

}  // namespace Vrn
