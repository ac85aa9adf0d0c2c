#include "core/ScaledScene.h"

#include <GLES2/gl2.h>

#include <exception>
#include <new>

#include "2d/Camera.h"
#include "base/Director.h"
#include "common/Error.h"
#include "core/EngineServices.h"
#include "renderer/Renderer.h"

namespace Vrn {
namespace {

ScaledScene::OverlayMaker g_performanceDisplay = nullptr;
ScaledScene::OverlayMaker g_memoryWarning = nullptr;

// One camera's pass: its view-projection on the projection stack, the tree visited, drawn.
void cameraPass(ScaledScene& scene, sg::Camera* camera, sg::Renderer* renderer, const sg::Mat4& transform)
{
    sg::Director* director = sg::Director::getInstance();
    sg::Camera::setVisitingCamera(camera);
    director->pushMatrix(static_cast<int>(sg::Director::MatrixStack::Projection));
    director->loadMatrix(static_cast<int>(sg::Director::MatrixStack::Projection), camera->currentViewProjection());
    scene.visitNode(renderer, transform, 0);
    renderer->drawQueuedCommands();
    director->popMatrix(static_cast<int>(sg::Director::MatrixStack::Projection));
}

}  // namespace

void ScaledScene::setOverlayMakers(OverlayMaker performanceDisplay, OverlayMaker memoryWarning)
{
    g_performanceDisplay = performanceDisplay;
    g_memoryWarning = memoryWarning;
}

ScaledScene* ScaledScene::create()
{
    auto* scene = new (std::nothrow) ScaledScene();
    if (!scene) return nullptr;
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

ScaledScene::~ScaledScene() = default;

bool ScaledScene::init()
{
    const bool ok = sg::Scene::init();
    sg::Director* director = sg::Director::getInstance();
    const sg::Size window = director->getWindowSize();
    float width = window.width;
    float height = window.height;
    if (auto& virtualSize = engineServices().virtualSize) virtualSize(width, height);
    setContentSize(sg::Size(width, height));
    setAnchor(sg::Vec2(0.0f, 0.0f));

    if (g_performanceDisplay)
        if (sg::Node* overlay = g_performanceDisplay()) attachChildWithTag(overlay, 1024, 1024);
    if (g_memoryWarning)
        if (sg::Node* overlay = g_memoryWarning()) attachChildWithTag(overlay, 1024, 0);

    const float w = window.width;
    const float h = window.height;
    m_uiCamera = sg::Camera::make();
    if (!m_uiCamera) return false;
    m_uiCamera->initPerspective(15.0f, h != 0.0f ? w / h : 1.0f, 100.0f, 10000.0f);
    m_uiCamera->setCameraFlag(kInterfaceCameraFlag);
    // Straight down on the middle of the window (a new camera already stands off the origin, so
    // it is moved before it is turned).
    const double distance = (static_cast<double>(h) * 0.5) / kCameraDistanceFactor;
    m_uiCamera->setPosition3D(sg::Vec3(w * 0.5f, h * 0.5f, static_cast<float>(distance)));
    m_uiCamera->lookAtPoint(sg::Vec3(w * 0.5f, h * 0.5f, 0.0f), sg::Vec3(0.0f, 1.0f, 0.0f));
    m_uiCamera->setCameraFlag(kInterfaceCameraFlag);
    attachChildWithTag(m_uiCamera, 0, 0);
    return ok;
}

void ScaledScene::attachChildWithTag(sg::Node* child, int32_t order, int32_t tag)
{
    const sg::Vec2 position = child->getPositionRef();
    sg::Scene::attachChildWithTag(child, order, tag);
    child->setPositionFromVec2(position);
}

void ScaledScene::visitNode(sg::Renderer* renderer, const sg::Mat4& parentTransform, uint32_t parentFlags)
{
    sg::Scene::visitNode(renderer, parentTransform, parentFlags);
}

void ScaledScene::renderScene(sg::Renderer* renderer)
{
    try {
        renderPasses(renderer);
    } catch (const std::exception& e) {
        Error::showError("ENGINE_RENDER_ERROR", e.what());
    }
}

void ScaledScene::renderPasses(sg::Renderer* renderer)
{
    const sg::Mat4 transform = getParentSpaceTransform();
    renderer->enableDepthTest(true);
    sg::Camera* defaultCamera = nullptr;
    sg::Camera* interfaceCamera = nullptr;
    sg::Camera* last3D = nullptr;
    // A pass may change the list (cameras entering or leaving): walk a copy.
    const std::vector<sg::Camera*> cameras = getSceneCameras();
    for (sg::Camera* camera : cameras) {
        if (!camera->isVisible()) continue;
        sg::Camera::setVisitingCamera(camera);
        switch (camera->getCameraFlag()) {
        case kDefaultCameraFlag:
            defaultCamera = camera;
            break;
        case kInterfaceCameraFlag:
            interfaceCamera = camera;
            break;
        default:
            cameraPass(*this, camera, renderer, transform);
            last3D = camera;
            break;
        }
    }
    if (defaultCamera) {
        renderer->enableDepthTest(false);
        cameraPass(*this, defaultCamera, renderer, transform);
    }
    if (interfaceCamera) {
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glDepthMask(GL_FALSE);
        renderer->enableDepthTest(true);
        cameraPass(*this, interfaceCamera, renderer, transform);
    }
    sg::Camera::setVisitingCamera(last3D);
}

}  // namespace Vrn
