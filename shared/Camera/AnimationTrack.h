#pragma once
// A baked camera animation: the path of the camera bone "jt_cam_bind" in one 3D animation file,
// sampled by progress (0 to 1) or by elapsed time. Retains the loaded clip.

#include <cstdint>
#include <optional>
#include <string>

#include "math/Quaternion.h"
#include "math/Vec3.h"

namespace sg {
class Animation3D;
}

namespace Vrn {
class Animation3DConfig;
}

namespace Vrn::Camera {

class AnimationTrack {
public:
    struct Sample {
        float progress = 0.0f;
        std::optional<sg::Vec3> position;
        std::optional<sg::Quaternion> rotation;
    };

    // The record of that name in the animation table; "Failed to create Animation3D. [id=%s]"
    // when its file cannot be loaded.
    explicit AnimationTrack(const std::string& name);
    ~AnimationTrack();
    AnimationTrack(const AnimationTrack&) = delete;
    AnimationTrack& operator=(const AnimationTrack&) = delete;

    // Sampling: progress = elapsed / (duration × 1000), clamped to 0..1. A clip without the
    // camera bone reports a content error and gives an empty sample of progress 0.
    Sample sampleAtTime(int64_t elapsedMilliseconds) const;
    Sample sample(float progress) const;

    // The clip
    static const std::string& boneName();
    // Seconds.
    float duration() const;
    // Length of the bone's path, measured once from twenty steps of 0.05; 0 without the bone.
    float pathLength() const { return m_pathLength; }
    const Animation3DConfig* config() const { return m_config; }

private:
    const Animation3DConfig* m_config = nullptr;
    sg::Animation3D* m_animation = nullptr;
    float m_pathLength = 0.0f;
};

}  // namespace Vrn::Camera
