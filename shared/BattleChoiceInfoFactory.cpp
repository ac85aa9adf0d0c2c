#include "BattleChoiceInfoFactory.h"

namespace Vrn {

BattleChoiceInfoFactory& BattleChoiceInfoFactory::instance()
{
    static BattleChoiceInfoFactory factory;
    return factory;
}

}  // namespace Vrn
