// The hint manager's currency list.
#include "HintManager.h"

namespace Vrn {

HintList HintManager::hintsForCurrency(const std::string&)
{
    return {};
}

}  // namespace Vrn
