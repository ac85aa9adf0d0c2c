#include "CombatantRarityFactory.h"

namespace Vrn {

CombatantRarityFactory& CombatantRarityFactory::instance()
{
    static CombatantRarityFactory factory;
    return factory;
}

}  // namespace Vrn
