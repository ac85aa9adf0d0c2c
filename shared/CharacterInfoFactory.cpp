#include "CharacterInfoFactory.h"

namespace Vrn {

CharacterInfoFactory& CharacterInfoFactory::instance()
{
    static CharacterInfoFactory factory;
    return factory;
}

}  // namespace Vrn
