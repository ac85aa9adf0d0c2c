#include "CharacterEarlyUnlockInfoFactory.h"

namespace Vrn {

CharacterEarlyUnlockInfoFactory& CharacterEarlyUnlockInfoFactory::instance()
{
    static CharacterEarlyUnlockInfoFactory factory;
    return factory;
}

void CharacterEarlyUnlockInfoFactory::reload()
{
    ConfigObjectFactory::reload();
    m_configs.replaceOrAdd(kDefaultId, JsonMap(R"({"enabled": false})"));
    m_ids.insert(kDefaultId);
}

}  // namespace Vrn
