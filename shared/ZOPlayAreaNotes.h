#pragma once
// Notes about the campus camera: requests to centre an entity (and the note that goes before
// one), the frame-rate switch camera following asks for, and the user's pans and HUD touches
// that end a follow. The campus play area carries out the requests.

#include <string>
#include <utility>

#include "math/Vec2.h"
#include "math/Vec3.h"

namespace sg {
class Action;
}

namespace Vrn {

class Entity;

// A request to centre the camera on an entity, posted as a note.
struct CenterCameraInfo {
    CenterCameraInfo(Entity* target, std::string panName, float panDuration)
        : entity(target), duration(panDuration), name(std::move(panName))
    {
    }

    Entity* entity = nullptr;  // not owned
    float duration = 0.0f;     // seconds
    std::string name;          // the pan's "PanConfig" entry
    sg::Vec2 offset{0.0f, -1.5f};
    float elevation = 0.0f;
    float horizontalRatio = 0.5f;  // 0 to 1 across the screen
    float zoom = -1.0f;            // -1: the entity's own centring zoom
    sg::Action* callback = nullptr;
    bool tapAwayPan = true;  // pan back when the player taps away
    sg::Vec3 panOffset{0.0f, 0.0f, 0.0f};
    float zoomOffset = 0.0f;
    bool closeUp = false;
};

// Posted just before a centre request, carrying it; a subscriber may rewrite it.
struct PreCenterCameraNote {
    CenterCameraInfo* request = nullptr;
};

// True while something follows an entity with the camera, false when it stops.
struct FrameRateAdjustNote {
    bool adjust = false;
};

// The user panned the play area.
struct UserPanNote {};

// The user touched the HUD.
struct HudTouchedNote {};

// Posted after every move of the campus camera.
struct CameraChangedNote {};

// Posted once a requested pan has run its time (after a zero delay for a jump).
struct CameraPanComplete {};

// Rebuild the campus environment.
struct ReloadPlayArea {};

// While the camera zoom is at most zoomThreshold its height is measured from referenceHeight.
struct EnableCameraHeightAdjustmentNote {
    float referenceHeight = 0.0f;
    float zoomThreshold = 0.0f;
};

// Turns the camera height adjustment off.
struct DisableCameraHeightAdjustmentNote {};

// Tutorial fingers on the campus: a finger from its "FingerInfo" record, the removal of every
// finger, a finger on an actor by id, and a smart finger after a character shortcut.
struct ShowFingerPlayspaceNote {
    std::string fingerId;
};
struct RemoveFingerPlayspaceNote {};
struct ShowFingerOnActor {
    std::string actorId;
};
struct CharacterShortcutSmartFingerNote {
    std::string characterId;
};

}  // namespace Vrn
