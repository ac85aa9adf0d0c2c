#pragma once
// The records through which an entity tells the tooltip machinery what to show over it: the
// tooltip's details, which the tooltip layer fills with defaults and the entity completes, and
// the two progress-bar records shared between the tooltip factory and the entity that fills them.
// Plain data.

#include <cstdint>
#include <string>

#include "math/Vec2.h"

namespace Vrn {

class Entity;

struct TooltipDetails {
    std::string imageName;   // image of sprite and billboard tooltips
    std::string configName;  // read by the game's own tooltip kinds
    int kind = 0;            // which factory operation builds the tooltip
    sg::Vec2 position;       // play-space tile point where the tooltip stands
    sg::Vec2 anchor{0.5f, 0.5f};
    float offsetX = 0.0f;       // world x added to the placed position
    float offsetZ = 0.0f;       // world z added to the placed position
    float height = 0.0f;        // the entity's configured tooltip height
    float heightOffset = 0.0f;  // world height above the position
    float scale = 1.0f;         // multiplied with the zoom
};

// A running progress bar: seconds in total and remaining.
struct ProgressLinearDetails {
    std::string backgroundImage;
    std::string barImage;
    int64_t totalSeconds = 0;
    int64_t remainingSeconds = 0;
    Entity* entity = nullptr;
};

// A fixed progress bar filled to a fraction in [0, 1].
struct ProgressLinearStaticDetails {
    std::string backgroundImage;
    std::string barImage;
    float fraction = 0.0f;
};

}  // namespace Vrn
