#include "VisitingCharacter.h"

#include "DialogNotes.h"
#include "Predicate.h"
#include "VisitingCharacterInfo.h"
#include "common/Notif/NC.h"
#include "core/ActionPerformer.h"

namespace Vrn {

VisitingCharacter::VisitingCharacter(std::shared_ptr<ZOActorInfo> info)
    : ZOActor(info), m_visitorInfo(recordAs<VisitingCharacterInfo>(info, "VisitingCharacter"))
{
}

void VisitingCharacter::onSelected(bool selected)
{
    // Only a tap answers; losing the selection does nothing.
    if (!selected) return;
    for (const auto& [modalId, predicate] : m_visitorInfo->modals()) {
        // An empty predicate holds.
        if (Predicate{predicate, true}.evaluate()) {
            ActionPerformer::performAction("showFeaturedModal", modalId);
            return;
        }
    }
    if (!m_visitorInfo->hudDialogue().empty())
        Notif::NC<Notif::Generic>::instance().post(ShowHUDDialogueNote{m_visitorInfo->hudDialogue()});
}

}  // namespace Vrn
