#pragma once
// The root node the director runs. It renders its tree once per camera, in camera depth
// order, and keeps its own camera across a removal of all its children.

#include <vector>

#include "2d/Node.h"

namespace sg {

class Camera;
class EventListenerCustom;

class Scene : public Node {
public:
    // A new scene after init (content size = the window size); autoreleased; null on failure.
    static Scene* make();

    ~Scene() override;

    std::string getDescriptionText() const override;
    void attachChildWithTag(Node* child, int32_t order, int32_t tag) override;
    void attachChildWithName(Node* child, int32_t order, const std::string& name) override;
    // Keeps the primary camera as the only child.
    void removeAllChildNodes() override;
    bool init() override;
    // One pass per visible camera: load its view-projection, walk the tree, draw the queue.
    virtual void renderScene(Renderer* renderer);

    // Does nothing: there is no physics world.
    void addChildToPhysicsWorld(Node* child);

    Camera* getPrimaryCamera() const { return primaryCamera; }
    // The running cameras, in render order once sorted.
    const std::vector<Camera*>& getSceneCameras() const { return sceneCameras; }

protected:
    Scene();

private:
    friend class Camera;

    std::vector<Camera*> sceneCameras;
    Camera* primaryCamera = nullptr;
    bool cameraOrderStale = true;
    EventListenerCustom* projectionListener = nullptr;
    void* physicsWorldRef = nullptr;
};

}  // namespace sg
