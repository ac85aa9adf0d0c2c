#include "PriceFactory.h"

namespace Vrn {

PriceFactory& PriceFactory::instance()
{
    static PriceFactory factory;
    return factory;
}

}  // namespace Vrn
