#include "BattleConfigFactory.h"

namespace Vrn {

BattleConfigFactory& BattleConfigFactory::instance()
{
    static BattleConfigFactory factory;
    return factory;
}

}  // namespace Vrn
