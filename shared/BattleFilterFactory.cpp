#include "BattleFilterFactory.h"

namespace Vrn {

BattleFilterFactory& BattleFilterFactory::instance()
{
    static BattleFilterFactory factory;
    return factory;
}

}  // namespace Vrn
