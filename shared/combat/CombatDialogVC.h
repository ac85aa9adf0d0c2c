#pragma once
// The character dialogue shown over a battle ("CombatDialogVC"): it tells the battle when it is
// shown (DialogBegan) and closed (DialogEnded), plays at normal speed while it is on screen
// (it saves the scheduler's time scale, holds it at 1 and gives it back), leaves the campus
// camera alone and reports no "dialogueClosed" objective.

#include <string>

#include "CharacterDialogViewController.h"

namespace Vrn::Combat::UI {

class DialogVC : public CharacterDialogViewController {
public:
    explicit DialogVC(const std::string& dialogueId);
    ~DialogVC() override;

    // The campus camera stays where it is.
    void openCamera() override {}
    void closeCamera() override {}

    // Notes and time scale
    void onDialogShown() override;
    void onDialogClosed() override;

    float savedTimeScale() const { return m_savedTimeScale; }

private:
    float m_savedTimeScale = 1.0f;
};

}  // namespace Vrn::Combat::UI
