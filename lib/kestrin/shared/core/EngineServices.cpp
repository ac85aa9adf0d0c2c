#include "core/EngineServices.h"

namespace Vrn {

EngineServices& engineServices()
{
    static EngineServices services;
    return services;
}

}  // namespace Vrn
