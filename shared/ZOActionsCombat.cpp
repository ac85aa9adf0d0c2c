#include "ZOActions.h"

namespace Vrn::ZOActions {

Table combatActions()
{
    return {};
}

}  // namespace Vrn::ZOActions
