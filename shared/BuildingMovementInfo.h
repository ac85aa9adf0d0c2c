#pragma once
// The record of one character's way into or out of a building: the building, where the
// character meets it, the locator it heads for or has last reached, the stack of locator paths
// inside, and the stage of the movement. Shared by the sequence coordinator and the building
// walks it starts (which keep the reached locator current); a plain record.

#include <cstdint>
#include <string>
#include <vector>

namespace Vrn {

class Building;

struct BuildingMovementInfo {
    // Stage of the movement.
    enum Mode : int32_t {
        Approach = 0,
        WalkInside = 1,
        WaitElevator = 2,
        ToElevator = 3,
        RideElevator = 4,
        AtElevator = 5,
        Teleporting = 6,
        FromExit = 7,
        AtSlot = 8,
    };

    explicit BuildingMovementInfo(Building* building = nullptr) : building(building) {}

    Building* building = nullptr;
    bool completeOnExit = false;
    bool leaving = false;
    std::string entryLocator;
    // Where the character is heading, or the locator a building walk reached last.
    std::string targetLocator;
    // Locator paths inside the building; the last one is walked.
    std::vector<std::vector<std::string>> paths;
    int32_t mode = Approach;
    bool abortWalk = false;
};

}  // namespace Vrn
