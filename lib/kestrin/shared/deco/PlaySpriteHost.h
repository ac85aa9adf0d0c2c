#pragma once
// The node play sprites stand in (the play area): it answers the camera through which they are
// seen. A sprite whose parent is no host has no camera and counts as out of view.

namespace sg {
class Camera;
}

namespace Vrn {

class PlaySpriteHost {
public:
    virtual ~PlaySpriteHost() = default;
    // Null while the host has none.
    virtual sg::Camera* getCamera() = 0;
};

}  // namespace Vrn
