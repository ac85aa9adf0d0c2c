#include "3d/BillBoard.h"

#include <new>

#include "2d/Camera.h"
#include "base/Director.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

namespace sg {

namespace {

constexpr uint32_t kFlagRenderAs3D = 8;
constexpr uint32_t kFlagTransformDirty = 1;

Vec3 column(const Mat4& m, int c) { return Vec3(m.m[4 * c], m.m[4 * c + 1], m.m[4 * c + 2]); }

}  // namespace

BillBoard* BillBoard::create(Texture2D* texture, int mode) {
    auto* billboard = new (std::nothrow) BillBoard();
    if (!billboard) return nullptr;
    if (!billboard->initFromTexture(texture)) {
        delete billboard;
        return nullptr;
    }
    billboard->mode_ = mode;
    billboard->autorelease();
    return billboard;
}

BillBoard::BillBoard() { setAnchor(Vec2(0.5f, 0.5f)); }

bool BillBoard::computeFacingTransform() {
    Camera* camera = Camera::getVisitingCamera();
    if (!camera) return false;
    const Mat4 cameraWorld = camera->getWorldTransform();
    const Vec3 anchor(anchorInPoints.x, anchorInPoints.y, 0.0f);
    Mat4 anchorShift;
    Mat4::translationMatrix(anchor, &anchorShift);
    const Mat4 m = modelView * anchorShift;
    const Vec3 position(m.m[12], m.m[13], m.m[14]);

    Vec3 direction(0.0f, 0.0f, 0.0f);
    if (mode_ == TowardCameraPosition) {
        direction = position - Vec3(cameraWorld.m[12], cameraWorld.m[13], cameraWorld.m[14]);
    } else if (mode_ == ParallelToViewPlane) {
        cameraWorld.transformVector(0.0f, 0.0f, -1.0f, 0.0f, &direction);
    }
    if (direction.length() < 2e-37f) direction = column(cameraWorld, 2);
    direction.normalize();
    Vec3 up;
    cameraWorld.transformVector(0.0f, 1.0f, 0.0f, 0.0f, &up);
    Vec3 x, y;
    Vec3::cross(direction, up, &x);
    x.normalize();
    Vec3::cross(x, direction, &y);
    y.normalize();

    const float sx = column(m, 0).length(), sy = column(m, 1).length(), sz = column(m, 2).length();
    Mat4 facing;
    const Vec3 axes[3] = {x * sx, y * sy, -direction * sz};
    for (int c = 0; c < 3; ++c) {
        facing.m[4 * c] = axes[c].x;
        facing.m[4 * c + 1] = axes[c].y;
        facing.m[4 * c + 2] = axes[c].z;
        facing.m[4 * c + 3] = 0.0f;
    }
    facing.m[12] = position.x;
    facing.m[13] = position.y;
    facing.m[14] = position.z;
    facing.m[15] = 1.0f;
    Mat4::translationMatrix(-anchor, &anchorShift);
    modelView = facing * anchorShift;
    return true;
}

void BillBoard::visitNode(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    const bool drawn = isVisibleToCamera();
    if (!drawn && childNodes.empty()) return;
    uint32_t flags = computeVisitFlags(parentTransform, parentFlags);
    const bool changed = computeFacingTransform();
    owningDirector->pushMatrix(0);
    owningDirector->loadMatrix(0, modelView);
    flags |= kFlagRenderAs3D;
    if (changed) flags |= kFlagTransformDirty;
    visitChildrenAroundDraw(renderer, flags, drawn);
    owningDirector->popMatrix(0);
}

void BillBoard::draw(Renderer* renderer, const Mat4& /*transform*/, uint32_t flags) {
    drawCommand.init(0.0f, texture ? texture->getName() : 0, getGLProgramState(), blend, &quad, 1, modelView,
                     flags | kFlagRenderAs3D);
    drawCommand.transparent = true;
    drawCommand.is3D = true;
    renderer->addCommand(&drawCommand);
}

}  // namespace sg
