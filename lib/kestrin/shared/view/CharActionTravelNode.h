#pragma once
// A walk node along a path that the game fills in.

#include <vector>

#include "math/Vec2.h"
#include "view/CharActionWalkNode.h"

namespace Vrn {

class CharActionTravelNode : public CharActionWalkNode {
public:
    explicit CharActionTravelNode(const Bson::View& view) : CharActionWalkNode(view) {}

    // Play-space points, empty after reading.
    std::vector<sg::Vec2> m_path;
};

}  // namespace Vrn
