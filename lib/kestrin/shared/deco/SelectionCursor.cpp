#include "deco/SelectionCursor.h"

#include <algorithm>

#include "deco/DecoPlayAreaNotes.h"
#include "deco/TargetRequester.h"

namespace Vrn {

void SelectionCursor::beginSelection(const TargetNeededNotification& note)
{
    m_requester = note.requester;
    m_candidates = note.candidates;
    m_picking = true;
}

void SelectionCursor::endSelection()
{
    m_picking = false;
}

bool SelectionCursor::isCandidate(Placeable* placeable) const
{
    return std::find(m_candidates.begin(), m_candidates.end(), placeable) != m_candidates.end();
}

void SelectionCursor::choose(Placeable* placeable)
{
    if (m_requester) m_requester->targetChosen(placeable);
}

}  // namespace Vrn
