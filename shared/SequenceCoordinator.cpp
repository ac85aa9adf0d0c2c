#include "SequenceCoordinator.h"

#include "Torvik.pb.h"

namespace Vrn {

void SequenceCoordinator::restartAction(Character&, const KestrinMessages::CharacterAction& action)
{
    m_restarted.push_back(action.action_id());
}

}  // namespace Vrn
