#include "ZOActions.h"

namespace Vrn::ZOActions {

Table rewardActions()
{
    return {};
}

}  // namespace Vrn::ZOActions
