#include "BattlePerkFactory.h"

namespace Vrn {

BattlePerkFactory& BattlePerkFactory::instance()
{
    static BattlePerkFactory factory;
    return factory;
}

bool BattlePerkFactory::isMaterialRequiredByAnyPerk(const std::string& lootId)
{
    for (const std::string& id : getIds()) {
        if (getConfig(id)->materialIdRequired == lootId) return true;
    }
    return false;
}

}  // namespace Vrn
