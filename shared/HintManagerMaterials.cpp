// The hint manager's material list.
#include "HintManager.h"

namespace Vrn {

HintList HintManager::hintsForMaterial(const std::string&)
{
    return {};
}

}  // namespace Vrn
