#include "MaterialHint.h"

namespace Vrn {

bool MaterialHint::go()
{
    performGoAction();
    return true;
}

}  // namespace Vrn
