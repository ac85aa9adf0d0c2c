#pragma once
// A walk node through a building's locators, with the walker's movement record that the game
// fills in. Shares the record with the game's table of building movements.

#include <memory>
#include <string>
#include <vector>

#include "view/CharActionWalkNode.h"

namespace Vrn {

// The game's record of a walk into or out of a building.
struct BuildingMovementInfo;

class CharActionTravelBuildingNode : public CharActionWalkNode {
public:
    explicit CharActionTravelBuildingNode(const Bson::View& view) : CharActionWalkNode(view) {}
    explicit CharActionTravelBuildingNode(std::string nodeId) : CharActionWalkNode(std::move(nodeId)) {}

    // Empty after reading.
    std::shared_ptr<BuildingMovementInfo> m_movement;
    // Locator names in walking order, empty after reading.
    std::vector<std::string> m_locators;
};

}  // namespace Vrn
