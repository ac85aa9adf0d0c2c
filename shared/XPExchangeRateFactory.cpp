#include "XPExchangeRateFactory.h"

namespace Vrn {

XPExchangeRateFactory& XPExchangeRateFactory::instance()
{
    static XPExchangeRateFactory factory;
    return factory;
}

}  // namespace Vrn
