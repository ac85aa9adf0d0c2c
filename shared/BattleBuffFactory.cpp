#include "BattleBuffFactory.h"

namespace Vrn {

BattleBuffFactory& BattleBuffFactory::instance()
{
    static BattleBuffFactory factory;
    return factory;
}

}  // namespace Vrn
