#include "ZOActions.h"

namespace Vrn::ZOActions {

Table goToScreenActions()
{
    return {};
}

}  // namespace Vrn::ZOActions
