#pragma once
// The character dialogue screen for one dialogue id: a full-screen dialogue that reports the
// objective "dialogueClosed" with its id when it closes and runs its completion once the player
// has stepped to its end. It owns its completion.

#include <functional>
#include <string>

#include "FullScreenDialogVC.h"

namespace Vrn {

class CharacterDialogViewController : public FullScreenDialogVC {
public:
    CharacterDialogViewController(std::string dialogueId, std::function<void()> completion, bool closeCameraOnExit);
    ~CharacterDialogViewController() override;

    const std::string& dialogueId() const { return m_dialogueId; }

    // Stepping: the dialogue has ended; the screen leaves the manager and the completion runs.
    void finish();

    // Hooks
    void onDialogShown() override {}
    void onDialogClosed() override;

private:
    std::string m_dialogueId;
    std::function<void()> m_completion;
};

}  // namespace Vrn
