#include "BribeProgress.h"

namespace Vrn {

std::shared_ptr<BribeProgress> BribeProgress::create(Goal* goal)
{
    return std::make_shared<BribeProgress>(goal);
}

}  // namespace Vrn
