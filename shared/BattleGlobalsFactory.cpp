#include "BattleGlobalsFactory.h"

namespace Vrn {

BattleGlobalsFactory& BattleGlobalsFactory::instance()
{
    static BattleGlobalsFactory factory;
    return factory;
}

}  // namespace Vrn
