#pragma once
// Notes a rent building posts about its rent. Each is posted by value and delivered at once; its
// building is valid only during delivery.

namespace Vrn {

class Building;
class RentBuilding;

// The rent became ready (once until the next collection).
struct BuildingRentReadyNote {
    Building* building = nullptr;
};

// A tap on a building whose rent is running and which has nobody inside: the rent fast-finish
// screen is asked for.
struct ShowRentFastFinishNote {
    Building* building = nullptr;
};

// A tap on a latched building: the latcher attack screen is asked for.
struct ShowLatcherAttackNote {
    RentBuilding* building = nullptr;
};

// Rent was collected: the play area refreshes whether anything on the campus waits to be
// collected (and may snap the camera to the quad when nothing does).
struct CollectStateChangedNote {
    Building* building = nullptr;
};

}  // namespace Vrn
