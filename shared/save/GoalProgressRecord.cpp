#include "save/GoalProgressRecord.h"

#include "GoalProgress.pb.h"
#include "Torvik.pb.h"

namespace Vrn {

void GoalProgressRecord::write(KestrinMessages::GoalProgress& out, bool actionsDoneNow) const
{
    auto& ext = *out.MutableExtension(KestrinMessages::zo_goal_progress);
    ext.set_trashable_seconds(trashableSeconds);
    ext.set_objective_actions_done(objectiveActionsDone || actionsDoneNow);
}

GoalProgressRecord GoalProgressRecord::read(const KestrinMessages::GoalProgress& in)
{
    const auto& ext = in.GetExtension(KestrinMessages::zo_goal_progress);
    return {ext.trashable_seconds(), ext.objective_actions_done()};
}

}  // namespace Vrn
