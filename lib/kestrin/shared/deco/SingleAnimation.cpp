#include "deco/SingleAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "3d/Skeleton3D.h"
#include "common/CLog.h"
#include "core/FileCacheManager.h"
#include "deco/Animation3DConfig.h"

namespace Vrn {
namespace {

const char* const kRootBone = "jt_all_bind";
const char* const kHeadRootBone = "jt_all_head_bind";
const char* const kShadowBone = "jt_shadow_bind";
const char* const kNeckBone = "jt_neck_bind";
const char* const kTempNeckBone = "jt_neck_temp_bind";

int32_t bitsOf(float value)
{
    int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

bool scaleIsOne(float scale)
{
    if (scale == 1.0f) return true;
    if (scale - 1.0f == scale) return false;
    return std::abs(int64_t(bitsOf(scale)) - int64_t(bitsOf(1.0f))) <= 6;
}

sg::Vec3 sampleVec3(const sg::AnimationCurve<3>& curve, float time)
{
    float v[3] = {0.0f, 0.0f, 0.0f};
    curve.evaluate(time, v, sg::AnimationCurve<3>::Linear);
    return sg::Vec3(v);
}

sg::Quaternion sampleRotation(const sg::AnimationCurve<4>& curve, float time)
{
    float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    curve.evaluate(time, v, sg::AnimationCurve<4>::QuatSlerp);
    return sg::Quaternion(v[0], v[1], v[2], v[3]);
}

std::shared_ptr<SingleAnimation> SingleAnimation::create(const Animation3DConfig& config)
{
    const std::string fileName(config.fileName());
    const std::string path = FileCacheManager::getInstance().getFullPath(fileName);
    if (path.empty()) {
        VRN_CLOG("Animation not found: %s", fileName.c_str());
        return nullptr;
    }
    const std::string animName(config.animName());
    sg::Animation3D* animation = sg::Animation3D::make(path, animName);
    // A clip without length (a damaged file) has no phase to sample.
    if (!animation || !(animation->getDuration() > 0.0f) || !std::isfinite(animation->getDuration())) {
        VRN_CLOG("Unable to create Animation3D for %s", animName.c_str());
        return nullptr;
    }
    return std::make_shared<SingleAnimation>(config, animation, 0.0f);
}

int SingleAnimation::wrapModeFromText(std::string_view text)
{
    if (text == "loop") return Loop;
    if (text == "clamp") return Clamp;
    return Hold;
}

SingleAnimation::SingleAnimation(const Animation3DConfig& config, sg::Animation3D* animation, float time)
    : m_config(&config), m_wrapMode(wrapModeFromText(config.wrapMode())), m_time(time), m_animation(animation)
{
    m_animation->retain();
    for (const auto& [bone, curves] : m_animation->getAllBoneCurves()) m_curves.emplace_back(bone, curves);
    std::sort(m_curves.begin(), m_curves.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

SingleAnimation::~SingleAnimation()
{
    m_animation->release();
}

bool SingleAnimation::isDone() const
{
    switch (m_wrapMode) {
        case Clamp: return m_time >= duration();
        case Loop: return m_maxLoops > 0 && m_loopCount >= m_maxLoops;
        default: return false;
    }
}

bool SingleAnimation::update(double dt)
{
    if (isDone()) return true;
    const float old = m_time;
    m_time = float(double(m_time) + dt);
    m_looped = false;
    const float d = duration();
    const float t = m_time / d;
    m_phase = t - std::trunc(t);
    m_prevNormTime = old / d;
    if (m_time > d) {
        ++m_loopCount;
        m_looped = true;
        const bool lastPass = m_wrapMode == Loop && m_maxLoops > 0 && m_loopCount >= m_maxLoops;
        if (m_wrapMode != Loop || lastPass) m_phase = 1.0f;
        if (m_wrapMode == Loop) m_time = std::fmod(m_time, d);
    }
    return false;
}

std::string SingleAnimation::effectiveBoneName(const std::string& curveName) const
{
    if (m_bonePrefix.empty() || curveName.size() <= 3 || curveName.compare(0, 4, "jt_A") != 0) return curveName;
    if (m_bonePrefix.size() >= curveName.size()) return m_bonePrefix;
    return m_bonePrefix + curveName.substr(m_bonePrefix.size());
}

void SingleAnimation::buildBoneIndices(sg::Skeleton3D* skeleton)
{
    m_boneIndices.clear();
    m_neckBoneIndex = -1;
    if (!skeleton) return;
    bool neckFound = false;
    for (const auto& [curveName, curves] : m_curves) {
        const std::string name = effectiveBoneName(curveName);
        if (name == kRootBone || name == kHeadRootBone) {
            m_boneIndices.push_back(-1);
            continue;
        }
        sg::Bone3D* bone = skeleton->getBoneByName(name);
        const int index = bone ? skeleton->getBoneIndex(bone) : -1;
        m_boneIndices.push_back(index);
        if (index < 0 || neckFound) continue;
        if (name == kNeckBone) {
            m_neckBoneIndex = index;
            neckFound = true;
        } else if (name == kTempNeckBone) {
            m_neckBoneIndex = index;
        }
    }
}

void SingleAnimation::apply(sg::Skeleton3D* skeleton, float weight)
{
    if (weight <= 0.0f || !skeleton) return;
    if (m_boneIndices.empty()) buildBoneIndices(skeleton);
    for (std::size_t i = 0; i < m_curves.size() && i < m_boneIndices.size(); ++i) {
        const int index = m_boneIndices[i];
        if (index < 0) continue;
        sg::Bone3D* bone = skeleton->getBoneByIndex(unsigned(index));
        if (!bone) continue;
        const auto& [curveName, curves] = m_curves[i];
        sg::Vec3 translation, scale;
        sg::Quaternion rotation;
        const sg::Vec3* t = nullptr;
        const sg::Quaternion* r = nullptr;
        const sg::Vec3* s = nullptr;
        if (curves->translationCurve) {
            translation = sampleVec3(*curves->translationCurve, m_phase);
            t = &translation;
        }
        if (curves->rotationCurve && curveName != kShadowBone) {
            rotation = sampleRotation(*curves->rotationCurve, m_phase);
            r = &rotation;
        }
        if (curves->scaleCurve) {
            const bool neck = index == m_neckBoneIndex && !scaleIsOne(m_headScale);
            scale = neck ? sg::Vec3(m_headScale, m_headScale, m_headScale) : sampleVec3(*curves->scaleCurve, m_phase);
            s = &scale;
        }
        bone->setBlendState(t, r, s, this, weight);
    }
}

}  // namespace Vrn
