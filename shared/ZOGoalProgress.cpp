#include "ZOGoalProgress.h"

namespace Vrn {

std::shared_ptr<ZOGoalProgress> ZOGoalProgress::create(Goal* goal)
{
    return std::make_shared<ZOGoalProgress>(goal);
}

}  // namespace Vrn
