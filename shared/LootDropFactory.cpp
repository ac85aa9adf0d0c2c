#include "LootDropFactory.h"

namespace Vrn {

LootDropFactory& LootDropFactory::instance()
{
    static LootDropFactory factory;
    return factory;
}

LootDrop* LootDropFactory::createConfig(const std::string& id)
{
    LootDrop* drop = ConfigObjectFactory::createConfig(id);
    if (drop->m_dropId.empty()) drop->m_dropId = id;
    return drop;
}

}  // namespace Vrn
