#include "save/GameSummaryRecord.h"

#include "Torvik.pb.h"

namespace Vrn {

void GameSummaryRecord::write(KestrinMessages::GameSummary& out) const
{
    out.set_stories_completed(storiesCompleted);
    out.set_stories_expired(storiesExpired);
}

GameSummaryRecord GameSummaryRecord::read(const KestrinMessages::GameSummary& in)
{
    return {in.stories_completed(), in.stories_expired()};
}

}  // namespace Vrn
