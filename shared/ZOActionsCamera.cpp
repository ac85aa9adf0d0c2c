#include "ZOActions.h"

namespace Vrn::ZOActions {

Table cameraActions()
{
    return {};
}

}  // namespace Vrn::ZOActions
