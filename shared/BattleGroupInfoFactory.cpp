#include "BattleGroupInfoFactory.h"

namespace Vrn {

BattleGroupInfoFactory& BattleGroupInfoFactory::instance()
{
    static BattleGroupInfoFactory factory;
    return factory;
}

}  // namespace Vrn
