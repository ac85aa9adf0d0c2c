#pragma once
// What the play touch recognizer reports gestures to: a play area or a map view with its own
// camera. Points are tile points of the play space, taken in the space of the node the delegate
// was registered with; rays are cast from the delegate's camera through the touch; translations
// lie on the ground plane (y 0).

#include <cstdint>
#include <limits>

#include "math/Vec2.h"
#include "math/Vec3.h"

namespace sg {
class Camera;
struct Ray;
}  // namespace sg

namespace Vrn {

class PlayTouchDelegate {
public:
    virtual ~PlayTouchDelegate() = default;

    // The camera touches are cast from; while it is null the recognizer ignores touches.
    virtual sg::Camera* getCamera() = 0;

    // Object drag: true claims a drag that starts at the tile point, false makes the gesture a pan.
    virtual bool dragBegan(sg::Vec2 point) = 0;
    virtual void dragMoved(sg::Vec2 point, const sg::Ray& ray) = 0;
    virtual void dragEnded(sg::Vec2 point, const sg::Ray& ray) = 0;

    // A touch going down, and a touch lifted within the slop.
    virtual void tapBegan(sg::Vec2 point, const sg::Ray& ray) = 0;
    virtual void tapEnded(sg::Vec2 point, const sg::Ray& ray) = 0;

    // Force press. The state answered for a touch: 3 tracks the press and reports its force
    // changes, 1 and 4 leave the touch unclaimed, anything else claims it.
    virtual int32_t on3dTouchBegan(sg::Vec2 /*point*/, const sg::Ray& /*ray*/) { return 4; }
    virtual void on3dTouchEnded() {}
    virtual void on3dTouchPanAndZoom(sg::Vec2 /*point*/, bool /*pressed*/) {}

    // Camera moves: a ground translation, then a zoom factor and a rotation in degrees about the
    // screen point (view coordinates, origin top left).
    virtual void panAndZoom(const sg::Vec3& translation, const sg::Vec2& screenPoint,
                            const sg::Vec2& previousScreenPoint, float scale, float rotation) = 0;
    virtual void panAndZoomEnded() = 0;

    // Zoom: the present scale and its limits; a pinch step that would leave them zooms by 1.
    virtual float getZoomScale() { return 1.0f; }
    virtual float getMaxZoomScale() { return std::numeric_limits<float>::max(); }
    virtual float getMinZoomScale() { return std::numeric_limits<float>::min(); }

    // The force band of a press; a minimum of 0 or less takes no force presses. The tap
    // threshold is for the delegate's own use.
    virtual float get3dTouchThresholdMin() { return 0.0f; }
    virtual float get3dTouchThresholdMax() { return 0.0f; }
    virtual float get3dTouchThresholdTap() { return 0.0f; }
};

}  // namespace Vrn
