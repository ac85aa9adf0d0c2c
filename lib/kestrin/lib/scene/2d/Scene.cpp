#include "2d/Scene.h"

#include <algorithm>
#include <new>

#include "2d/Camera.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/Logging.h"
#include "renderer/Renderer.h"

namespace sg {

Scene* Scene::make() {
    auto* scene = new (std::nothrow) Scene();
    if (!scene) return nullptr;
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

Scene::Scene() {
    anchorIgnoredForPosition = true;
    Node::setAnchor(Vec2(0.5f, 0.5f));
    cameraOrderStale = true;

    primaryCamera = Camera::make();
    if (primaryCamera) {
        // Held by the scene as well, so the projection handler never reaches a freed camera
        // after the camera was removed as an ordinary child.
        primaryCamera->retain();
        attachChild(primaryCamera);
    }

    projectionListener = owningDirector->getEventDispatcher()->addCustomListener(
        "director_projection_changed", [this](EventCustom*) {
            if (primaryCamera) primaryCamera->resetToDefault();
        });
    if (projectionListener) projectionListener->retain();
}

Scene::~Scene() {
    if (projectionListener) {
        owningDirector->getEventDispatcher()->removeListener(projectionListener);
        projectionListener->release();
        projectionListener = nullptr;
    }
    // Cameras still listed (a scene dropped while running) must not point back here.
    for (Camera* camera : std::vector<Camera*>(sceneCameras)) camera->attachToScene(nullptr);
    if (primaryCamera) {
        primaryCamera->release();
        primaryCamera = nullptr;
    }
}

std::string Scene::getDescriptionText() const { return formatString("<Scene | tag = %d>", intTag); }

bool Scene::init() {
    setContentSize(owningDirector->getWindowSize());
    return true;
}

void Scene::addChildToPhysicsWorld(Node*) {
    if (!physicsWorldRef) return;
}

void Scene::attachChildWithTag(Node* child, int32_t order, int32_t tag) {
    Node::attachChildWithTag(child, order, tag);
    addChildToPhysicsWorld(child);
}

void Scene::attachChildWithName(Node* child, int32_t order, const std::string& name) {
    Node::attachChildWithName(child, order, name);
    addChildToPhysicsWorld(child);
}

void Scene::removeAllChildNodes() {
    Camera* camera = primaryCamera;
    if (camera) camera->retain();
    Node::removeAllChildNodes();
    if (camera) {
        attachChild(camera);
        camera->release();
    }
}

void Scene::renderScene(Renderer* renderer) {
    const Mat4 t = getParentSpaceTransform();
    if (cameraOrderStale) {
        std::stable_sort(sceneCameras.begin(), sceneCameras.end(),
                         [](const Camera* a, const Camera* b) { return a->getDepth() < b->getDepth(); });
        cameraOrderStale = false;
    }
    const std::size_t count = sceneCameras.size();
    for (std::size_t i = 0; i < count && i < sceneCameras.size(); ++i) {
        Camera* camera = sceneCameras[i];
        if (!camera->isVisible()) continue;
        Camera::setVisitingCamera(camera);
        owningDirector->pushMatrix(1);
        owningDirector->loadMatrix(1, camera->currentViewProjection());
        visitNode(renderer, t, 0);
        renderer->drawQueuedCommands();
        owningDirector->popMatrix(1);
    }
    Camera::setVisitingCamera(nullptr);
}

}  // namespace sg
