#include "HUDDialogueFactory.h"

namespace Vrn {

HUDDialogueFactory& HUDDialogueFactory::instance()
{
    static HUDDialogueFactory factory;
    return factory;
}

}  // namespace Vrn
