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
    SequenceCoordinator() = default;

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
