#pragma once
// How a space tells other objects about its placeables: added (once listed), moved (once the
// floor plan took the new placement) and removed (once unlisted, before deletion).

#include "math/Vec2.h"

namespace Vrn {

class Placeable;

class PlaceableListener {
public:
    virtual ~PlaceableListener() = default;

    virtual void onPlaceableAdded(Placeable* placeable) = 0;
    virtual void onPlaceableMoved(Placeable* placeable, const sg::Vec2& oldPosition, float oldAngle) = 0;
    virtual void onPlaceableRemoved(Placeable* placeable) = 0;
};

}  // namespace Vrn
