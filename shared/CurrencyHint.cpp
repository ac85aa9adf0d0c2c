#include "CurrencyHint.h"

namespace Vrn {

bool CurrencyHint::go()
{
    performGoAction();
    return true;
}

}  // namespace Vrn
