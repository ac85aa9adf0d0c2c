#include "RewardInfoFactory.h"

namespace Vrn {

RewardInfoFactory& RewardInfoFactory::instance()
{
    static RewardInfoFactory factory;
    return factory;
}

}  // namespace Vrn
