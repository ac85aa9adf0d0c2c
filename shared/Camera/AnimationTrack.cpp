#include "Camera/AnimationTrack.h"

#include <algorithm>

#include "3d/Animation3D.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "core/FileCacheManager.h"
#include "deco/Animation3DConfig.h"
#include "deco/Animation3DFactory.h"

namespace Vrn::Camera {

namespace {

// The measuring step of the path length.
constexpr float kPathStep = 0.05f;

}  // namespace

const std::string& AnimationTrack::boneName()
{
    static const std::string name = "jt_cam_bind";
    return name;
}

AnimationTrack::AnimationTrack(const std::string& name)
{
    m_config = Animation3DFactory::instance().getConfig(name);
    const std::string path =
        m_config ? FileCacheManager::getInstance().getFullPath(m_config->fileName()) : std::string();
    m_animation = path.empty() ? nullptr : sg::Animation3D::make(path, std::string());
    VRN_ASSERT(m_animation, "Failed to create Animation3D. [id=%s]", name.c_str());
    m_animation->retain();

    const sg::Animation3D::BoneCurves* curves = m_animation->findBoneCurves(boneName());
    if (!curves || !curves->translationCurve) return;
    sg::Vec3 previous;
    curves->translationCurve->evaluate(0.0f, &previous.x, sg::AnimationCurve<3>::Linear);
    for (float t = 0.0f; t <= 1.0f; t += kPathStep) {
        sg::Vec3 point;
        curves->translationCurve->evaluate(t, &point.x, sg::AnimationCurve<3>::Linear);
        m_pathLength += point.distance(previous);
        previous = point;
    }
}

AnimationTrack::~AnimationTrack()
{
    if (m_animation) m_animation->release();
}

float AnimationTrack::duration() const { return m_animation->getDuration(); }

AnimationTrack::Sample AnimationTrack::sampleAtTime(int64_t elapsedMilliseconds) const
{
    const float length = duration() * 1000.0f;
    const float progress = length > 0.0f ? static_cast<float>(elapsedMilliseconds) / length : 1.0f;
    return sample(std::clamp(progress, 0.0f, 1.0f));
}

AnimationTrack::Sample AnimationTrack::sample(float progress) const
{
    const sg::Animation3D::BoneCurves* curves = m_animation->findBoneCurves(boneName());
    if (!curves) {
        VRN_CLOG("Failed to get camera bone curve. [name=%s]", boneName().c_str());
        return {};
    }
    Sample result;
    result.progress = progress;
    if (curves->translationCurve) {
        sg::Vec3 position;
        curves->translationCurve->evaluate(progress, &position.x, sg::AnimationCurve<3>::Linear);
        result.position = position;
    }
    if (curves->rotationCurve) {
        float rotation[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        curves->rotationCurve->evaluate(progress, rotation, sg::AnimationCurve<4>::QuatSlerp);
        result.rotation = sg::Quaternion(rotation[0], rotation[1], rotation[2], rotation[3]);
    }
    return result;
}

}  // namespace Vrn::Camera
