#include "BattlePotionFactory.h"

namespace Vrn {

BattlePotionFactory& BattlePotionFactory::instance()
{
    static BattlePotionFactory factory;
    return factory;
}

}  // namespace Vrn
