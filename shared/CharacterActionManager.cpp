#include "CharacterActionManager.h"

namespace Vrn {

CharacterActionManager& CharacterActionManager::instance()
{
    static CharacterActionManager manager;
    return manager;
}

}  // namespace Vrn
