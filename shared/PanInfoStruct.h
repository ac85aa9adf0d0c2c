#pragma once
// The request that moves the campus camera: posted on the notification centre, run by the
// current campus play area (the latest request wins).

#include <string>

#include "2d/Action.h"
#include "common/scene_ptr.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

namespace Vrn {

struct PanInfoStruct {
    static constexpr int kDefaultActionTag = 615243;

    PanInfoStruct(const sg::Vec2& position, float duration, float zoom)
        : position(position), zoom(zoom), duration(duration)
    {
    }

    // Target and timing (tiles, seconds); a negative zoom keeps the current one.
    sg::Vec2 position;
    float height = 0.0f;
    float zoom;
    float duration;
    sg::Vec2 anchor{0.5f, 0.5f};
    // Run when the pan time has passed; held until the request goes.
    scene_ptr<sg::Action> callback;

    // Flags.
    bool keepCurrentZoom = false;
    bool keepCurrentHeight = true;
    bool useSavedZoom = false;
    bool allowZoomBeyondLimits = false;
    bool endCloseUp = true;
    bool stopPlayAreaActions = false;
    bool ignore = false;
    bool ignoreCameraBounds = false;

    // Named pan time, action tag and offsets.
    std::string panConfigName;
    int actionTag = kDefaultActionTag;
    sg::Vec3 offset;
    float zoomOffset = 0.0f;
};

}  // namespace Vrn
