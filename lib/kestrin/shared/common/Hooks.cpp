#include "common/Hooks.h"

namespace Vrn::Hooks {

Registry& registry()
{
    static Registry r;
    return r;
}

}  // namespace Vrn::Hooks
