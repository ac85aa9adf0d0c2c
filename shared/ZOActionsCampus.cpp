#include "ZOActions.h"

namespace Vrn::ZOActions {

Table campusActions()
{
    return {};
}

}  // namespace Vrn::ZOActions
