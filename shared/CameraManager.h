#pragma once
// The table of named 3D cameras: section "CameraInfo", keyed by "id". One per process. It makes
// scene cameras of a record's class and keeps, per camera flag, the active camera, the camera a
// pushed one displaced, and the main world camera (flag 2). The scene graph owns the cameras:
// the registry holds them weakly, so a camera that is gone reads as null.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "CameraInfo.h"
#include "core/ConfigObjectFactory.h"

namespace sg {
class Camera;
}

namespace Vrn {

class CameraManager : public ConfigObjectFactory<CameraInfo, DefaultFactory> {
public:
    // The flag of the world cameras; world-only nodes set camera mask 2.
    static constexpr int32_t kWorldCameraFlag = 2;

    static CameraManager& instance();

    // Making cameras: a new autoreleased camera of the record's class, named after the id, not
    // attached anywhere. Fails with "Unknown camera class" for a class the game does not make.
    sg::Camera* createCamera(const std::string& id);

    // Registry.
    // Active camera of flag 2, visible, remembered as the main camera.
    void setMainCamera(sg::Camera* camera);
    // Makes the camera the flag's active camera; the one it replaces is hidden and displaced.
    void pushCamera(sg::Camera* camera, int32_t flag);
    // Ends the camera's turn on its flag: the displaced camera comes back, and the popped camera
    // (unless it is the main camera) leaves its parent.
    void popCamera(sg::Camera* camera);
    // The flag's active camera; null when none is registered or it is gone.
    sg::Camera* cameraForIndex(int32_t flag) const;
    sg::Camera* mainCamera() const;

    // Empties the registry, then reads the section again.
    void reload() override;

private:
    // A camera and a token that expires with it.
    struct Entry {
        sg::Camera* camera = nullptr;
        std::weak_ptr<void> alive;
        sg::Camera* get() const { return alive.expired() ? nullptr : camera; }
    };

    CameraManager() : ConfigObjectFactory("CameraInfo", "id") {}
    static Entry entryFor(sg::Camera* camera);

    Entry m_main;
    std::map<int32_t, Entry> m_active;
    std::map<int32_t, Entry> m_displaced;
};

}  // namespace Vrn
