#include "ZOActions.h"

namespace Vrn::ZOActions {

Table characterActions()
{
    return {};
}

}  // namespace Vrn::ZOActions
