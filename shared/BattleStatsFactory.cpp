#include "BattleStatsFactory.h"

namespace Vrn {

BattleStatsFactory& BattleStatsFactory::instance()
{
    static BattleStatsFactory factory;
    return factory;
}

}  // namespace Vrn
