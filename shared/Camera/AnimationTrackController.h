#pragma once
// Plays one camera animation track on a camera: every Vrn::PassTimeNote adds its milliseconds,
// samples the track and applies it as the camera's local pose. At progress 1 the controller
// takes itself out of its camera and is gone. Its time subscription dies with it.

#include <cstdint>
#include <memory>
#include <string>

#include "Camera/AnimationTrack.h"
#include "Camera/CameraController.h"
#include "common/Lifetime.h"

namespace Vrn {
struct PassTimeNote;
}

namespace Vrn::Camera {

class AnimationTrackController : public Controller {
public:
    // Loads the track (fatal when its file cannot be loaded) and subscribes to the time note.
    AnimationTrackController(Base& camera, const std::string& trackName);
    ~AnimationTrackController() override;

    // One engine tick.
    void onPassTime(const PassTimeNote& note);

    // State
    const AnimationTrack& track() const { return m_track; }
    int64_t elapsedMilliseconds() const { return m_elapsed; }
    const std::shared_ptr<Lifetime::tag>& lifetime() const { return m_lifetime; }

private:
    AnimationTrack m_track;
    int64_t m_elapsed = 0;
    std::shared_ptr<Lifetime::tag> m_lifetime;
};

}  // namespace Vrn::Camera
