#include "Camera/AnimationTrackController.h"

#include "Camera/CameraBase.h"
#include "ZOPlayerNotes.h"
#include "common/Notif/NC.h"

namespace Vrn::Camera {

AnimationTrackController::AnimationTrackController(Base& camera, const std::string& trackName)
    : Controller(&camera), m_track(trackName), m_lifetime(std::make_shared<Lifetime::tag>())
{
    Notif::NC<Notif::Generic>::instance().subscribe<PassTimeNote>(LifetimeCallback<void(const PassTimeNote&)>(
        [](AnimationTrackController& self, const PassTimeNote& note) { self.onPassTime(note); }, *this));
}

AnimationTrackController::~AnimationTrackController() { m_lifetime.reset(); }

void AnimationTrackController::onPassTime(const PassTimeNote& note)
{
    m_elapsed += note.milliseconds;
    const AnimationTrack::Sample sample = m_track.sampleAtTime(m_elapsed);
    if (sample.position) m_camera->setPosition3D(*sample.position);
    if (sample.rotation) m_camera->setRotationQuaternion(*sample.rotation);
    if (sample.progress == 1.0f && m_camera->controller() == this) {
        // Ends this controller: nothing of it is touched after the slot lets go of it.
        m_camera->takeController().reset();
    }
}

}  // namespace Vrn::Camera
