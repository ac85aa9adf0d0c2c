#include "BattleArenaFactory.h"

namespace Vrn {

BattleArenaFactory& BattleArenaFactory::instance()
{
    static BattleArenaFactory factory;
    return factory;
}

}  // namespace Vrn
