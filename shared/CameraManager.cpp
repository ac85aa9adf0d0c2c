#include "CameraManager.h"

#include "2d/Camera.h"
#include "Camera/CombatCamera.h"
#include "2d/Component.h"
#include "base/Director.h"
#include "common/DLog.h"
#include "view/ArcBallCamera.h"

namespace Vrn {

namespace {

using CameraCreator = std::function<sg::Camera*(float fieldOfView, float aspectRatio, float nearPlane,
                                                float farPlane, float minZoom, float maxZoom)>;

// The camera classes the game makes, by class name.
const std::map<std::string, CameraCreator>& cameraClasses()
{
    static const std::map<std::string, CameraCreator> classes{
        {"ArcBall",
         [](float fov, float aspect, float nearPlane, float farPlane, float minZoom, float maxZoom) -> sg::Camera* {
             return ArcBallCamera::create(fov, aspect, nearPlane, farPlane, minZoom, maxZoom);
         }},
        // Cut-scene cameras are combat cameras; the zoom range does not apply to them.
        {"CutScene",
         [](float fov, float aspect, float nearPlane, float farPlane, float, float) -> sg::Camera* {
             return CombatCamera::create(fov, aspect, nearPlane, farPlane);
         }},
    };
    return classes;
}

// Rides on a registered camera and dies with it, expiring the registry's entries.
class RegistryToken : public sg::Component {
public:
    static constexpr const char* kName = "CameraManager.registry";
    RegistryToken() { componentName = kName; }
    std::shared_ptr<void> token = std::make_shared<char>(0);
};

}  // namespace

CameraManager& CameraManager::instance()
{
    static CameraManager manager;
    return manager;
}

// ---- making cameras

sg::Camera* CameraManager::createCamera(const std::string& id)
{
    const CameraInfo* info = getConfig(id);
    const auto& classes = cameraClasses();
    const auto creator = classes.find(info->className);
    if (creator == classes.end()) VRN_FAIL("Unknown camera class");
    const sg::Size& window = sg::Director::getInstance()->getWindowSize();
    const float aspectRatio = window.height != 0.0f ? window.width / window.height : 1.0f;
    sg::Camera* camera = creator->second(info->fov, aspectRatio, info->nearPlane, info->farPlane, info->minZoom,
                                         info->maxZoom);
    if (!camera) VRN_FAIL("Could not make camera %s", id.c_str());
    camera->setName(id);
    return camera;
}

// ---- registry

CameraManager::Entry CameraManager::entryFor(sg::Camera* camera)
{
    auto* token = static_cast<RegistryToken*>(camera->findComponent(RegistryToken::kName));
    if (!token) {
        token = new RegistryToken();
        camera->addComponent(token);
        token->release();
    }
    return Entry{camera, token->token};
}

void CameraManager::setMainCamera(sg::Camera* camera)
{
    if (!camera) return;
    m_active[kWorldCameraFlag] = entryFor(camera);
    camera->setCameraFlag(uint16_t(kWorldCameraFlag));
    camera->setVisible(true);
    m_main = entryFor(camera);
}

void CameraManager::pushCamera(sg::Camera* camera, int32_t flag)
{
    if (!camera) return;
    if (const auto active = m_active.find(flag); active != m_active.end()) {
        if (sg::Camera* current = active->second.get()) {
            m_displaced[flag] = active->second;
            current->setVisible(false);
        }
    }
    m_active[flag] = entryFor(camera);
    camera->setCameraFlag(uint16_t(flag));
}

void CameraManager::popCamera(sg::Camera* camera)
{
    if (!camera) return;
    const int32_t flag = camera->getCameraFlag();
    sg::Camera* displaced = nullptr;
    if (const auto entry = m_displaced.find(flag); entry != m_displaced.end()) displaced = entry->second.get();
    if (displaced) {
        m_active[flag] = m_displaced[flag];
        displaced->setVisible(true);
    } else {
        m_active.erase(flag);
    }
    if (camera != m_main.get()) camera->detachFromParentWithCleanup(true);
}

sg::Camera* CameraManager::cameraForIndex(int32_t flag) const
{
    const auto entry = m_active.find(flag);
    return entry == m_active.end() ? nullptr : entry->second.get();
}

sg::Camera* CameraManager::mainCamera() const
{
    return m_main.get();
}

void CameraManager::reload()
{
    m_active.clear();
    m_displaced.clear();
    m_main = Entry{};
    ConfigObjectFactory::reload();
}

}  // namespace Vrn
