#pragma once
// Notes a building posts about what the player should see happen to it. Each is posted by value
// and delivered at once; its first member is the posting building (the sender that a building
// sprite's filter compares), valid only during delivery.

#include <string>

namespace Vrn {

class Building;

// Construction or an upgrade started.
struct BuildingStartedNote {
    Building* building = nullptr;
};

// Construction finished (not an upgrade), or a building was placed or revealed; smoke asks for
// the smoke effect and the reveal that follows it.
struct BuildingOpenedNote {
    Building* building = nullptr;
    bool smoke = false;
};

// An upgrade finished; the building already wears the new level.
struct BuildingUpgradeFinishedNote {
    Building* building = nullptr;
};

// The building left the campus (debris cleared), with or without smoke.
struct BuildingRemovedNote {
    Building* building = nullptr;
    bool smoke = false;
};

// A building animation or sequence started by name, or a hero's slot animation (the hero's id,
// with the slot group's joint as target).
struct PlayBuildingAnimNote {
    Building* building = nullptr;
    std::string animatorName;
    std::string target;
};

// A door-opening animation reached its end and stays there.
struct PauseBuildingAnimNote {
    Building* building = nullptr;
    std::string animationName;
};

// One animator stops; immediate resets it first.
struct StopBuildingAnimNote {
    Building* building = nullptr;
    std::string animatorName;
    bool immediate = false;
};

// Every animator of the building stops (before an upgrade takes the next level's model).
struct StopAllBuildingAnimNote {
    Building* building = nullptr;
};

// The in-action materials go on (first occupant arrives) and come off (last one left).
struct UseActionShadersNote {
    Building* building = nullptr;
};
struct ResetActionShadersNote {
    Building* building = nullptr;
};

// The building's sprite loaded (visible) or unloaded its model; the decorate cursor listens.
struct BuildingCullingVisibilityChangedNote {
    Building* building = nullptr;
    bool visible = false;
};

// The entry door's glow shows or hides.
struct UpdateDoorGlowVisibilityNote {
    Building* building = nullptr;
    bool visible = false;
};

}  // namespace Vrn
