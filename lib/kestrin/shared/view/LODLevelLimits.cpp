#include "view/LODLevelLimits.h"

namespace Vrn::LODLevelLimits {

std::vector<float>& thresholds()
{
    static std::vector<float> limits;
    return limits;
}

}  // namespace Vrn::LODLevelLimits
