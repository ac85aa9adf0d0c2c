#pragma once
// One skeletal clip bound to its animation record: the clip's time, wrap mode and loop count,
// and a table that maps each bone curve of the clip onto a bone of the model's skeleton. Each
// frame it writes one weighted pose into the skeleton's bones (tagged with itself).

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "3d/Animation3D.h"
#include "math/Vec3.h"

namespace sg {
class Skeleton3D;
}

namespace Vrn {

class Animation3DConfig;

// Whether a scale counts as 1: exactly 1, or a finite value within 6 units in the last place of 1.
bool scaleIsOne(float scale);
// A curve sampled at a normalised time: linear for vectors, spherical for rotations.
sg::Vec3 sampleVec3(const sg::AnimationCurve<3>& curve, float time);
sg::Quaternion sampleRotation(const sg::AnimationCurve<4>& curve, float time);

class SingleAnimation {
public:
    enum WrapMode : int { Loop = 0, Clamp = 1, Hold = 2 };

    // A clip of the record's "animName" in its "fileName" (from the file cache); none, after
    // recording a content error, when the file or the clip is missing.
    static std::shared_ptr<SingleAnimation> create(const Animation3DConfig& config);
    // "loop" 0, "clamp" 1, any other text 2 (case and whole text count).
    static int wrapModeFromText(std::string_view text);

    // The clip retains the curves.
    SingleAnimation(const Animation3DConfig& config, sg::Animation3D* animation, float time = 0.0f);
    virtual ~SingleAnimation();
    SingleAnimation(const SingleAnimation&) = delete;
    SingleAnimation& operator=(const SingleAnimation&) = delete;

    // Playing: true when the clip had already ended (nothing advances then).
    bool update(double dt);
    bool isDone() const;
    float duration() const { return m_animation->getDuration(); }

    // Posing: the pose at the phase into the skeleton with the weight (nothing at 0 or below).
    void apply(sg::Skeleton3D* skeleton, float weight);
    // One skeleton index per curve (-1: drives no bone) and the neck bone.
    void buildBoneIndices(sg::Skeleton3D* skeleton);
    // The curve name as the skeleton knows it: "jt_A..." rewritten with the bone prefix.
    std::string effectiveBoneName(const std::string& curveName) const;

    // Curves
    sg::BoneCurves* getBoneCurve(const std::string& boneName) const { return m_animation->getBoneCurves(boneName); }
    // Every (bone name, curves) of the clip in the fixed order the table follows.
    const std::vector<std::pair<std::string, sg::BoneCurves*>>& curves() const { return m_curves; }
    sg::Animation3D* animation() const { return m_animation; }

    // The clip's state, read and set by its play state and animator.
    std::string m_bonePrefix;
    const Animation3DConfig* m_config;
    int m_wrapMode = Hold;
    float m_time = 0.0f;
    float m_phase = 0.0f;
    float m_prevNormTime = 0.0f;
    int m_loopCount = 0;
    int m_maxLoops = 1;
    bool m_looped = false;
    float m_headScale = 1.0f;
    int m_neckBoneIndex = -1;
    std::vector<int> m_boneIndices;

private:
    sg::Animation3D* m_animation;
    std::vector<std::pair<std::string, sg::BoneCurves*>> m_curves;
};

}  // namespace Vrn
