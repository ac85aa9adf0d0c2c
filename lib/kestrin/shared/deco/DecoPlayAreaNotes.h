#pragma once
// The notes around the deco play area: those it posts about itself and its modes, and those
// through which others ask it to pan, zoom, highlight entities or pick a target. Plain records,
// posted on the notification centre without a sender unless a field says otherwise.

#include <vector>

#include "math/Vec2.h"

namespace Vrn {

class Entity;
class Placeable;
class TargetRequester;

// Posted by switchPlayArea once the new play area (or none) is in place.
struct PlayAreaInitialized {};

// Posted whenever decorate mode is set, and whenever target mode is set or cleared.
struct DecoModeNote {};
struct SelectionModeNote {};

// Centre a world point in the screen's free area over half a second, keeping the zoom.
struct PanToPosNote {
    sg::Vec2 position;
};

// Centre a tile on the screen; with autoDuration the duration follows the distance, with keepZoom
// the zoom stays.
struct PanToTileNote {
    float x = 0.0f;
    float y = 0.0f;
    float zoom = 1.0f;
    float duration = 0.0f;
    bool autoDuration = false;
    bool keepZoom = false;
};

// Zoom to the value about the centre of the screen's free area.
struct ZoomTo {
    float zoom = 1.0f;
};

// Raise the entities' sprites above the dim overlay; HighlightExit lowers them again.
struct HighlightEnter {
    std::vector<Entity*> entities;
};
struct HighlightExit {};

// A requester asks the player to pick one of the candidates; TargetCancelledNotification ends the
// pick without a choice.
struct TargetNeededNotification {
    TargetRequester* requester = nullptr;
    std::vector<Placeable*> candidates;
};
struct TargetCancelledNotification {};

}  // namespace Vrn
