#include "ZOActions.h"

namespace Vrn::ZOActions {

Table hudDialogueActions()
{
    return {};
}

}  // namespace Vrn::ZOActions
