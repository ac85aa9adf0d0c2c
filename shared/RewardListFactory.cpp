#include "RewardListFactory.h"

namespace Vrn {

RewardListFactory& RewardListFactory::instance()
{
    static RewardListFactory factory;
    return factory;
}

}  // namespace Vrn
