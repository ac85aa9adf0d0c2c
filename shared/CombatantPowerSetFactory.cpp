#include "CombatantPowerSetFactory.h"

namespace Vrn {

CombatantPowerSetFactory& CombatantPowerSetFactory::instance()
{
    static CombatantPowerSetFactory factory;
    return factory;
}

}  // namespace Vrn
