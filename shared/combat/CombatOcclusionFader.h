#pragma once
// Fades out the combatant sprites that hide the occlusion target from the arena camera and
// restores them on reset. Holds its registered sprites and its target without owning them (the
// play area owns both), and the camera, not owned. Main thread only.

#include <optional>
#include <vector>

#include "common/Lifetime.h"

namespace sg {
class Camera;
}

namespace Vrn {
class Model3D;
}

namespace Vrn::Combat {

class OcclusionFader {
public:
    // Fade of an occluder and its action tag.
    static constexpr int kFadeTag = 54;
    static constexpr float kFadeSeconds = 0.5f;

    struct Entry {
        Model3D* node = nullptr;
        bool faded = false;
    };

    // Registered sprites: each at most once, in the order given.
    void addOccluder(Model3D* node);
    // Resets first when the node is the target.
    void removeOccluder(Model3D* node);

    // The target; none resets. A new target leaves what the earlier one faded faded.
    void setTarget(Model3D* node);
    // Every registered sprite back to full opacity (its tag-54 fade stopped), no target.
    void reset();

    // The per-frame test: every sprite neither target nor faded whose screen rectangle meets the
    // target's fades out unless it stands behind the target along the ray through the overlap.
    void update();

    // The camera of every projection; set by the owner before any target.
    void setCamera(sg::Camera* camera) { m_camera = camera; }
    sg::Camera* camera() const { return m_camera; }

    // State.
    const std::vector<Entry>& occluders() const { return m_occluders; }
    Model3D* target() const { return m_target ? m_target->node : nullptr; }
    bool isFaded(const Model3D* node) const;

private:
    Lifetime m_lifetime;
    std::vector<Entry> m_occluders;
    std::optional<Entry> m_target;
    sg::Camera* m_camera = nullptr;
};

}  // namespace Vrn::Combat
