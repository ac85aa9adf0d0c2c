#include "BattleAttackFactory.h"

namespace Vrn {

BattleAttackFactory& BattleAttackFactory::instance()
{
    static BattleAttackFactory factory;
    return factory;
}

}  // namespace Vrn
