#pragma once
// Lets the player pick one placeable out of a requester's candidates while the play area is in
// target mode: the play area starts and ends the pick, asks whether a tapped placeable is a
// candidate and has the cursor hand it over; the overlay from "ui_hud_selection.json" offers a
// back button that cancels the pick. One per play area, kept for its whole life; the requester
// and the candidates are not owned and keep the values of the last pick until the next one.

#include <vector>

#include "common/Lifetime.h"

namespace Vrn {

class Button;
class DecoPlayArea;
class Placeable;
class TargetRequester;
class View;
struct TargetNeededNotification;

class SelectionCursor {
public:
    explicit SelectionCursor(DecoPlayArea* playArea);

    // The overlay: built hidden under the HUD view, its "backButton" wired to onBackTapped.
    void createUI(View* parent);

    // The pick, driven by the play area.
    // Takes the note's requester and candidates and shows the overlay.
    void beginSelection(const TargetNeededNotification& note);
    // Hides the overlay.
    void endSelection();
    // True when the pointer is one of the candidates.
    bool isCandidate(Placeable* placeable) const;
    // Hands the placeable to the requester.
    void choose(Placeable* placeable);
    // Back: the requester hears the pick is cancelled, then the play area leaves target mode.
    void onBackTapped();

    // State.
    bool isPicking() const { return m_picking; }
    TargetRequester* getRequester() const { return m_requester; }
    const std::vector<Placeable*>& getCandidates() const { return m_candidates; }
    View* getUI() const { return m_ui; }
    Button* getBackButton() const { return m_backButton; }
    const Lifetime& lifetime() const { return m_lifetime; }

private:
    void wireBackButton();

    DecoPlayArea* m_playArea = nullptr;
    TargetRequester* m_requester = nullptr;
    std::vector<Placeable*> m_candidates;
    View* m_ui = nullptr;
    Button* m_backButton = nullptr;
    bool m_picking = false;
    Lifetime m_lifetime;
};

}  // namespace Vrn
