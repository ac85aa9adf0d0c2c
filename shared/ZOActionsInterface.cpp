#include "ZOActions.h"

namespace Vrn::ZOActions {

Table interfaceActions()
{
    return {};
}

}  // namespace Vrn::ZOActions
