#include "CharacterDialogViewController.h"

#include <utility>

#include "ObjectiveEventNames.h"
#include "UpdateProgressHelper.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

CharacterDialogViewController::CharacterDialogViewController(std::string dialogueId, std::function<void()> completion,
                                                             bool closeCameraOnExit)
    : FullScreenDialogVC(closeCameraOnExit), m_dialogueId(std::move(dialogueId)), m_completion(std::move(completion))
{
}

CharacterDialogViewController::~CharacterDialogViewController() = default;

void CharacterDialogViewController::finish()
{
    ViewControllerManager::getInstance().removeOrDequeueViewController(this);
    if (auto completion = std::exchange(m_completion, nullptr)) completion();
}

void CharacterDialogViewController::onDialogClosed()
{
    updateObjectiveProgress(ObjectiveEvent::dialogueClosed, m_dialogueId, 1, 0);
    FullScreenDialogVC::onDialogClosed();
}

}  // namespace Vrn
