#pragma once
// Picks one placeable out of a list of candidates for a requester while the play area is in
// target mode: the play area starts and ends the pick and asks it about tapped placeables. Its
// overlay with the back button comes with the cursor's user interface.

#include <vector>

namespace Vrn {

class DecoPlayArea;
class Placeable;
class TargetRequester;
struct TargetNeededNotification;

class SelectionCursor {
public:
    explicit SelectionCursor(DecoPlayArea* playArea) : m_playArea(playArea) {}

    // The pick, driven by the play area.
    void beginSelection(const TargetNeededNotification& note);
    void endSelection();
    // True when the pointer is one of the candidates.
    bool isCandidate(Placeable* placeable) const;
    // Hands the placeable to the requester.
    void choose(Placeable* placeable);

    TargetRequester* getRequester() const { return m_requester; }
    bool isPicking() const { return m_picking; }

private:
    DecoPlayArea* m_playArea = nullptr;
    TargetRequester* m_requester = nullptr;
    std::vector<Placeable*> m_candidates;
    bool m_picking = false;
};

}  // namespace Vrn
