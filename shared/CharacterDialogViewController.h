#pragma once
// The character dialogue screen for one dialogue id: a full-screen conversation in which the
// left and then the right character of each record say their lines (an empty line is passed
// over), one tap anywhere for each line, until the record whose next id is "end". It reports
// the objective "dialogueClosed" with its id when it closes and runs its completion once the
// player has stepped to its end. It owns its completion.

#include <functional>
#include <memory>
#include <string>

#include "FullScreenDialogVC.h"

namespace Vrn {

class CharacterDialog;

class CharacterDialogViewController : public FullScreenDialogVC {
public:
    static constexpr const char* kLayoutFile = "tvk_dialog.json";
    // Which character speaks.
    enum Side { Left = 0, Right = 1 };

    CharacterDialogViewController(std::string dialogueId, std::function<void()> completion, bool closeCameraOnExit);
    ~CharacterDialogViewController() override;

    const std::string& dialogueId() const { return m_dialogueId; }

    // Lifecycle: the layout loads once the screen is up; the first line shows when it has.
    void viewDidAppear() override;
    void onViewLoaded() override;

    // Stepping: the next line with its speaker, or the end of the conversation.
    void showNext();
    void onScreenTapped();
    // The dialogue has ended: the screen leaves the manager and the completion runs.
    void finish();

    // The record being shown (null before the layout has loaded) and the side speaking.
    const CharacterDialog* currentDialog() const { return m_dialog.get(); }
    Side visibleSide() const { return m_visibleSide; }

    // Hooks
    void onDialogShown() override {}
    void onDialogClosed() override;

private:
    // The side after this one; true when the conversation has ended.
    bool advance();
    const std::string& currentText() const;
    void showLine();

    std::string m_dialogueId;
    std::function<void()> m_completion;
    std::shared_ptr<CharacterDialog> m_dialog;
    Side m_visibleSide = Left;
    bool m_layoutRequested = false;
    bool m_lineShown = false;
    bool m_finished = false;
};

}  // namespace Vrn
