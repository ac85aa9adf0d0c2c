#pragma once
// The ordered events of a combat scene's script and the scene it was made from. First form: the
// kind and name of each event, which asset collection reads; running the script joins with the
// battle code.

#include <memory>
#include <string>
#include <vector>

#include "CombatSceneInfo.h"

namespace Vrn {

class CombatScript {
public:
    enum class EventKind {
        PlayCamAnim = 0,
        PlayCharAnim = 1,
        PlayBuildingAnim = 2,
        StopBuildingAnim = 3,
        SetCharLocation = 4,
        SetCameraSettings = 5,
        AnimateFOV = 6,
        EndCombat = 7,
    };

    // The name is an animation (PlayCamAnim) or an animation sequence id (PlayCharAnim,
    // PlayBuildingAnim).
    struct Event {
        EventKind kind = EventKind::PlayCamAnim;
        std::string name;
    };

    CombatScript(std::shared_ptr<const CombatSceneInfo> scene, std::vector<Event> events)
        : m_scene(std::move(scene)), m_events(std::move(events))
    {
    }

    const CombatSceneInfo& scene() const { return *m_scene; }
    const std::vector<Event>& events() const { return m_events; }

private:
    std::shared_ptr<const CombatSceneInfo> m_scene;
    std::vector<Event> m_events;
};

}  // namespace Vrn
