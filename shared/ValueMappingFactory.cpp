#include "ValueMappingFactory.h"

namespace Vrn {

ValueMappingFactory& ValueMappingFactory::instance()
{
    static ValueMappingFactory factory;
    return factory;
}

}  // namespace Vrn
