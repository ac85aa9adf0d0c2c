#pragma once
// A walk node to a building, with travel state that the game fills in.

#include "view/CharActionWalkNode.h"

namespace Vrn {

class CharActionTravelBuildingNode : public CharActionWalkNode {
public:
    explicit CharActionTravelBuildingNode(const Bson::View& view) : CharActionWalkNode(view) {}

    // Zero after reading.
    int32_t m_travelState = 0;
};

}  // namespace Vrn
