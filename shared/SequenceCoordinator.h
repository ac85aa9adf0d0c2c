#pragma once
// Runs the building and character sequences of one campus. The campus holds it by value and
// registers it as a placeable listener; a loaded character whose saved action was running has
// that action restarted through it. Until character actions arrive it remembers the restarts.

#include <string>
#include <vector>

#include "deco/PlaceableListener.h"

namespace KestrinMessages {
class CharacterAction;
}

namespace Vrn {

class Character;

class SequenceCoordinator : public PlaceableListener {
public:
    // Where a character stands in its action.
    enum ActionState : int { Travelling = 0, Arrived = 1, GroupReady = 2, Playing = 3, Ending = 4, None = 5 };

    SequenceCoordinator() = default;

    // The state of the character's action; None without one.
    ActionState getActionState(const Character& character) const { return None; }

    // Placeable listener.
    void onPlaceableAdded(Placeable* placeable) override {}
    void onPlaceableMoved(Placeable* placeable, const sg::Vec2& oldPosition, float oldAngle) override {}
    void onPlaceableRemoved(Placeable* placeable) override {}

    // Restarts the saved action for the character.
    void restartAction(Character& character, const KestrinMessages::CharacterAction& action);
    // The action ids restarted so far, in order.
    const std::vector<std::string>& restartedActions() const { return m_restarted; }

private:
    std::vector<std::string> m_restarted;
};

}  // namespace Vrn
