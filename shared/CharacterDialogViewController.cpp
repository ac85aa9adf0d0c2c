#include "CharacterDialogViewController.h"

#include <cstddef>
#include <utility>

#include "CharacterDialog.h"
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

void CharacterDialogViewController::viewDidAppear()
{
    FullScreenDialogVC::viewDidAppear();
    if (!std::exchange(m_layoutRequested, true)) loadView(kLayoutFile, false, 0.0f);
}

void CharacterDialogViewController::onViewLoaded()
{
    setChildButtonAction("dialog_bg", [this] { onScreenTapped(); });
    m_dialog = CharacterDialogManager::instance().getShared(m_dialogueId);
    showNext();
}

void CharacterDialogViewController::showNext()
{
    if (!m_dialog || m_finished) return;
    if (m_lineShown && advance()) {
        finish();
        return;
    }
    // A chain that comes round again without a line would never end.
    const std::size_t most = 2 * (CharacterDialogManager::instance().getIds().size() + 1);
    for (std::size_t passed = 0; currentText().empty(); ++passed)
        if (passed == most || advance()) {
            finish();
            return;
        }
    showLine();
}

void CharacterDialogViewController::onScreenTapped()
{
    if (m_lineShown) showNext();
}

bool CharacterDialogViewController::advance()
{
    if (m_visibleSide == Left) {
        m_visibleSide = Right;
        return false;
    }
    m_visibleSide = Left;
    if (m_dialog->isLast()) return true;
    m_dialog = CharacterDialogManager::instance().getShared(m_dialog->m_nextDialogId);
    return false;
}

const std::string& CharacterDialogViewController::currentText() const
{
    return m_visibleSide == Left ? m_dialog->leftLine() : m_dialog->rightLine();
}

void CharacterDialogViewController::showLine()
{
    setChildText("label_leftcharacter", m_dialog->m_leftCharacterName);
    setChildText("label_rightcharacter", m_dialog->m_rightCharacterName);
    setChildText("label_text", currentText());
    setChildVisible("dialog_bubble_left", m_visibleSide == Left);
    setChildVisible("dialog_bubble_right", m_visibleSide == Right);
    m_lineShown = true;
}

void CharacterDialogViewController::finish()
{
    if (std::exchange(m_finished, true)) return;
    // Removing the screen may release it: nothing of it is touched after that.
    auto completion = std::exchange(m_completion, nullptr);
    ViewControllerManager::getInstance().removeOrDequeueViewController(this);
    if (completion) completion();
}

void CharacterDialogViewController::onDialogClosed()
{
    updateObjectiveProgress(ObjectiveEvent::dialogueClosed, m_dialogueId, 1, 0);
    FullScreenDialogVC::onDialogClosed();
}

}  // namespace Vrn
