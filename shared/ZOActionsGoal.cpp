#include "ZOActions.h"

namespace Vrn::ZOActions {

Table goalActions()
{
    return {};
}

}  // namespace Vrn::ZOActions
