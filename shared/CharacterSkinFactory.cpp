#include "CharacterSkinFactory.h"

namespace Vrn {

CharacterSkinFactory& CharacterSkinFactory::instance()
{
    static CharacterSkinFactory factory;
    return factory;
}

}  // namespace Vrn
