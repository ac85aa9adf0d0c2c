#pragma once
// Notes of a floater's flight to its HUD counter and of its arrival.

#include <cstdint>

#include "FloatEventInfo.h"
#include "math/Vec2.h"

namespace Vrn {

class ZOFloater;

// The flight was set up at the start point.
struct FloaterStartedMovingNote {
    sg::Vec2 position;
    uint32_t type = 0;
};

// The floater is 0.1 s from its target (types 0 to 6 only).
struct FloaterFinishedMovingNote {
    sg::Vec2 target;
    uint32_t type = 0;
};

// A play-area floater arrived: its holder lets it go.
struct FloaterDetachedNote {
    ZOFloater* floater = nullptr;
};

// A loot or stamina floater arrived, after the loot cache recounted.
struct FloaterHitTarget {
    FloatEventInfo info;
};

// A character action's doober floater arrived.
struct CharacterActionDooberHitNote {};

}  // namespace Vrn
