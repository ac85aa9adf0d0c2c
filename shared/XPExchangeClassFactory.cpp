#include "XPExchangeClassFactory.h"

namespace Vrn {

XPExchangeClassFactory& XPExchangeClassFactory::instance()
{
    static XPExchangeClassFactory factory;
    return factory;
}

}  // namespace Vrn
