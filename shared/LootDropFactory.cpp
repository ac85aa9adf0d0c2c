#include "LootDropFactory.h"

#include "LootDispenserFactory.h"
#include "LootDropPoolCollectionFactory.h"
#include "LootDropPoolFactory.h"

namespace Vrn {

LootDropFactory& LootDropFactory::instance()
{
    static LootDropFactory factory;
    return factory;
}

void LootDropFactory::load()
{
    reload();
    LootDropPoolFactory::instance().reload();
    LootDropPoolCollectionFactory::instance().reload();
    LootDispenserFactory::instance().reload();
}

LootDrop* LootDropFactory::createConfig(const std::string& id)
{
    LootDrop* drop = ConfigObjectFactory::createConfig(id);
    if (drop->m_dropId.empty()) drop->m_dropId = id;
    return drop;
}

}  // namespace Vrn
