#pragma once
// The pulsing marker put on a control while something it opened is showing (a hint tooltip): a
// frame sprite sized to the control that fades in and out for as long as it lives. Owned by the
// node it is added to.

#include <string>

#include "view/Sprite.h"

namespace Vrn {

class CellThrobber : public Sprite {
public:
    static constexpr const char* kImage = "buildings_selectionsquid.png";
    static constexpr float kPulseSeconds = 0.5f;
    static constexpr int kOrder = 1000;

    // Adds a marker over the node, sized to its content, and returns it. The style is the
    // marker's look; 0, the pulsing frame, is the only one.
    static CellThrobber* create(sg::Node* node, int style = 0);
    // Removes the first node of the name found depth first below the node; false when none.
    static bool removeFrom(sg::Node* node, const std::string& name);

protected:
    CellThrobber() = default;
};

}  // namespace Vrn
