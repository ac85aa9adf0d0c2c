#include "2d/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "2d/Scene.h"
#include "base/Director.h"
#include "math/Vec4.h"

namespace sg {

namespace {
Camera* g_visitingCamera = nullptr;
}  // namespace

Camera* Camera::getVisitingCamera() { return g_visitingCamera; }
void Camera::setVisitingCamera(Camera* camera) { g_visitingCamera = camera; }

Camera* Camera::make() {
    auto* camera = new (std::nothrow) Camera();
    if (!camera) return nullptr;
    camera->resetToDefault();
    if (camera->depthOrder != 0) camera->setDepth(0);
    camera->autorelease();
    return camera;
}

Camera* Camera::createPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane) {
    auto* camera = new (std::nothrow) Camera();
    if (!camera) return nullptr;
    camera->initPerspective(fieldOfView, aspectRatio, nearPlane, farPlane);
    camera->autorelease();
    return camera;
}

Camera::Camera() { viewVolume.setClipDepth(true); }

Camera::~Camera() = default;

void Camera::setDepth(int32_t depth) {
    if (depth == depthOrder) return;
    depthOrder = depth;
    if (owningScene) owningScene->cameraOrderStale = true;
}

bool Camera::initPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane) {
    fovDegrees = fieldOfView;
    aspect = aspectRatio;
    nearDistance = nearPlane;
    farDistance = farPlane;
    Mat4::makePerspective(fieldOfView, aspectRatio, nearPlane, farPlane, &projectionMatrix);
    combinedStale = true;
    viewVolumeStale = true;
    return true;
}

bool Camera::initOrthographic(float width, float height, float nearPlane, float farPlane) {
    orthoWidth = width;
    orthoHeight = height;
    nearDistance = nearPlane;
    farDistance = farPlane;
    Mat4::makeOrthographic(0.0f, width, 0.0f, height, nearPlane, farPlane, &projectionMatrix);
    combinedStale = true;
    viewVolumeStale = true;
    return true;
}

bool Camera::resetToDefault() {
    Director* director = owningDirector;
    const Size& size = director->getWindowSize();
    const float w = size.width;
    const float h = size.height;
    switch (director->getProjectionMode()) {
        case Director::Projection3D: {
            const float eye = director->getEyeDistance();
            initPerspective(60.0f, w / h, 10.0f, eye + h / 2.0f);
            setPosition3D(Vec3(w / 2.0f, h / 2.0f, eye));
            lookAtPoint(Vec3(w / 2.0f, h / 2.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f));
            break;
        }
        case Director::Projection2D:
            initOrthographic(w, h, -1024.0f, 1024.0f);
            setPosition3D(Vec3(0.0f, 0.0f, 0.0f));
            setRotation3D(Vec3(0.0f, 0.0f, 0.0f));
            break;
        default:
            break;
    }
    return true;
}

void Camera::onEnterScene() {
    if (!owningScene) {
        if (Scene* scene = getOwningScene()) attachToScene(scene);
    }
    Node::onEnterScene();
}

void Camera::onExitScene() {
    attachToScene(nullptr);
    Node::onExitScene();
}

void Camera::attachToScene(Scene* scene) {
    if (scene == owningScene) return;
    if (owningScene) {
        auto& cameras = owningScene->sceneCameras;
        auto found = std::find(cameras.begin(), cameras.end(), this);
        if (found != cameras.end()) cameras.erase(found);
        owningScene = nullptr;
    }
    if (!scene) return;
    owningScene = scene;
    auto& cameras = scene->sceneCameras;
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) {
        cameras.push_back(this);
        scene->cameraOrderStale = true;
    }
}

const Mat4& Camera::currentViewMatrix() {
    const Mat4 world = getWorldTransform();
    if (std::memcmp(world.m, cameraWorldMatrix.m, sizeof(world.m)) != 0) {
        combinedStale = true;
        viewVolumeStale = true;
        cameraWorldMatrix = world;
        viewMatrix = world.inverted();
    }
    return viewMatrix;
}

const Mat4& Camera::currentViewProjection() {
    currentViewMatrix();
    if (combinedStale) {
        combinedStale = false;
        combinedMatrix = projectionMatrix * viewMatrix;
    }
    return combinedMatrix;
}

bool Camera::boxInFrustum(const AABB& box) {
    if (viewVolumeStale) {
        viewVolume.fitToCamera(this);
        viewVolumeStale = false;
    }
    return !viewVolume.isBoxOutside(box);
}

float Camera::depthOfTransform(const Mat4& transform) const {
    const Mat4 c = getWorldTransform();
    const Vec3 axis(c.m[8], c.m[9], c.m[10]);
    return -(axis.dot(Vec3(transform.m[12], transform.m[13], transform.m[14])) -
             axis.dot(Vec3(c.m[12], c.m[13], c.m[14])));
}

void Camera::screenToWorld(const Size& viewport, const Vec3* screenPoint, Vec3* out) {
    Vec4 v(screenPoint->x / viewport.width, (viewport.height - screenPoint->y) / viewport.height, screenPoint->z,
           1.0f);
    v.x = 2.0f * v.x - 1.0f;
    v.y = 2.0f * v.y - 1.0f;
    v.z = 2.0f * v.z - 1.0f;
    const Mat4 inverse = currentViewProjection().inverted();
    Vec4 result;
    inverse.transformVec4(v, &result);
    if (result.w != 0.0f) {
        result.x /= result.w;
        result.y /= result.w;
        result.z /= result.w;
    }
    *out = Vec3(result.x, result.y, result.z);
}

void Camera::lookAtPoint(const Vec3& target, const Vec3& up) {
    Vec3 u = up;
    u.normalize();

    const Vec3 offset = getPosition3D() - target;
    auto round = [](float c) { return static_cast<float>(std::floor(static_cast<double>(c) + 0.5)); };
    Vec3 zAxis(round(offset.x), round(offset.y), round(offset.z));
    // No direction when the camera stands on its target: the rotation is kept.
    if (zAxis.x == 0.0f && zAxis.y == 0.0f && zAxis.z == 0.0f) return;
    zAxis.normalize();

    Vec3 xAxis;
    Vec3::cross(u, zAxis, &xAxis);
    xAxis.normalize();
    Vec3 yAxis;
    Vec3::cross(zAxis, xAxis, &yAxis);
    yAxis.normalize();

    Mat4 r;
    r.m[0] = xAxis.x;
    r.m[1] = xAxis.y;
    r.m[2] = xAxis.z;
    r.m[3] = 0.0f;
    r.m[4] = yAxis.x;
    r.m[5] = yAxis.y;
    r.m[6] = yAxis.z;
    r.m[7] = 0.0f;
    r.m[8] = zAxis.x;
    r.m[9] = zAxis.y;
    r.m[10] = zAxis.z;
    r.m[11] = 0.0f;

    Quaternion q;
    Quaternion::fromRotationMatrix(r, &q);

    const float rx = std::atan2(2.0f * (q.w * q.x + q.y * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    const float ry = std::asin(std::clamp(2.0f * (q.w * q.y - q.x * q.z), -1.0f, 1.0f));
    const float rz = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.z * q.z + q.y * q.y));
    setRotation3D(Vec3(rx * 57.2957802f, ry * 57.2957802f, rz * -57.2957802f));
}

}  // namespace sg
