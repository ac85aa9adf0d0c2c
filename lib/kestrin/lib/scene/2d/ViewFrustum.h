#pragma once
// The culling volume of a camera: six planes taken from its view-projection matrix.

#include "math/ClipPlane.h"

namespace sg {

class Camera;
struct AABB;

class ViewFrustum {
public:
    // Rebuilds the planes from the camera's current view-projection; true.
    bool fitToCamera(Camera* camera);
    // Whether the box lies entirely outside; never before the first fit.
    bool isBoxOutside(const AABB& box) const;

    // Off: only the left, right, bottom and top planes are tested.
    void setClipDepth(bool clip) { clipDepth = clip; }
    bool isClipDepth() const { return clipDepth; }
    bool isFitted() const { return fitted; }
    // Left, right, bottom, top, near, far; the inside lies behind each.
    const ClipPlane& getPlane(int index) const { return planes[index]; }

private:
    ClipPlane planes[6];
    bool clipDepth = true;
    bool fitted = false;
};

}  // namespace sg
