#pragma once
// A walk node along a route that the game fills in.

#include <vector>

#include "math/Vec2.h"
#include "view/CharActionWalkNode.h"

namespace Vrn {

class CharActionTravelNode : public CharActionWalkNode {
public:
    explicit CharActionTravelNode(const Bson::View& view) : CharActionWalkNode(view) {}
    explicit CharActionTravelNode(std::string nodeId) : CharActionWalkNode(std::move(nodeId)) {}

    // Play-space points in walking order, empty after reading.
    std::vector<sg::Vec2> m_route;
    // The route is the planner's straight fallback.
    bool m_directRoute = false;
};

}  // namespace Vrn
