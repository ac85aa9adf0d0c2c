#pragma once
// A camera: a node whose world transform places the view, with a projection, lazily derived
// view matrices, a view volume for box tests, a flag tested against node camera masks and a
// depth that orders the cameras of a scene.

#include <cstdint>

#include "2d/Node.h"
#include "2d/ViewFrustum.h"

namespace sg {

class Scene;

class Camera : public Node {
public:
    // A camera set up for the director's projection, depth 0; autoreleased.
    static Camera* make();
    // The same default camera under the factory names of the renderer's side.
    static Camera* create() { return make(); }
    // A perspective camera, autoreleased (null when allocation fails); its depth stays -1.
    static Camera* createPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane);
    // The camera whose pass is being rendered; null outside a scene's render.
    static Camera* getVisitingCamera();
    static void setVisitingCamera(Camera* camera);

    Camera();
    ~Camera() override;

    void onEnterScene() override;
    void onExitScene() override;
    // Turns the camera toward the target; its position is kept.
    virtual void lookAtPoint(const Vec3& target, const Vec3& up);

    // The default set-up for the director's projection mode; true.
    bool resetToDefault();
    bool initDefault() { return resetToDefault(); }
    bool initPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane);
    bool initOrthographic(float width, float height, float nearPlane, float farPlane);

    const Mat4& currentViewMatrix();
    const Mat4& currentViewProjection();
    const Mat4& getProjectionMatrix() const { return projectionMatrix; }
    // Unprojects a viewport point (origin top left, z from 0 to 1) into world space.
    void screenToWorld(const Size& viewport, const Vec3* screenPoint, Vec3* out);
    // Whether the box is not entirely outside the view volume.
    bool boxInFrustum(const AABB& box);
    // Distance of the transform's translation in front of the camera.
    float depthOfTransform(const Mat4& transform) const;
    // Leaves the current scene's camera list and joins the given one (null: none).
    void attachToScene(Scene* scene);
    Scene* getAttachedScene() const { return owningScene; }

    uint16_t getCameraFlag() const { return cameraFlagBits; }
    void setCameraFlag(uint16_t flag) { cameraFlagBits = flag; }
    // Render order among the scene's cameras, lowest first.
    int32_t getDepth() const { return depthOrder; }
    void setDepth(int32_t depth);

protected:
    Scene* owningScene = nullptr;
    Mat4 projectionMatrix;
    Mat4 viewMatrix;
    Mat4 cameraWorldMatrix;
    Mat4 combinedMatrix;
    float fovDegrees = 0.0f;
    float orthoWidth = 0.0f;
    float orthoHeight = 0.0f;
    float aspect = 0.0f;
    float nearDistance = 0.0f;
    float farDistance = 0.0f;
    bool combinedStale = true;
    uint16_t cameraFlagBits = 1;
    ViewFrustum viewVolume;
    bool viewVolumeStale = true;
    int32_t depthOrder = -1;
};

}  // namespace sg
