#include "deco/Animation3DFactory.h"

namespace Vrn {

Animation3DFactory& Animation3DFactory::instance()
{
    static Animation3DFactory factory;
    return factory;
}

}  // namespace Vrn
