#include "view/View3D.h"

#include <algorithm>
#include <new>
#include <vector>

#include "2d/Camera.h"
#include "base/EventDispatcher.h"
#include "base/EventListener.h"
#include "math/Plane.h"
#include "math/Quaternion.h"
#include "view/Sprite.h"
#include "view/View.h"

namespace Vrn {

namespace {

// The subtree in drawing order: children of negative local order, the node, then the rest.
void collectInDrawingOrder(sg::Node* node, std::vector<sg::Node*>& out)
{
    std::vector<sg::Node*> children = node->getChildNodes();
    if (children.empty()) {
        out.push_back(node);
        return;
    }
    std::stable_sort(children.begin(), children.end(),
                     [](sg::Node* a, sg::Node* b) { return a->getLocalOrder() < b->getLocalOrder(); });
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalOrder() < 0; ++i) collectInDrawingOrder(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i) collectInDrawingOrder(children[i], out);
}

}  // namespace

View3D::View3D() : AugmentedNode(this) {}

View3D* View3D::create(View* view)
{
    auto* billboard = new (std::nothrow) View3D();
    if (!billboard) return nullptr;
    if (!billboard->init(view)) {
        delete billboard;
        return nullptr;
    }
    billboard->setMode(ParallelToViewPlane);
    billboard->m_touchListener = sg::EventListenerTouchOneByOne::make();
    billboard->m_touchListener->retain();
    billboard->m_touchListener->beganHandler = [billboard](sg::Touch* touch, sg::Event*) {
        return billboard->onTouchBegan(touch);
    };
    billboard->m_touchListener->movedHandler = [billboard](sg::Touch* touch, sg::Event*) {
        billboard->onTouchMoved(touch);
    };
    billboard->m_touchListener->endedHandler = [billboard](sg::Touch* touch, sg::Event*) {
        billboard->onTouchEnded(touch);
    };
    billboard->m_touchListener->cancelledHandler = [billboard](sg::Touch* touch, sg::Event*) {
        billboard->onTouchCancelled(touch);
    };
    billboard->getEventDispatcher()->addListenerForNode(billboard->m_touchListener, billboard);
    billboard->autorelease();
    return billboard;
}

View3D::~View3D()
{
    if (m_touchListener) {
        getEventDispatcher()->removeListener(m_touchListener);
        m_touchListener->release();
        m_touchListener = nullptr;
    }
}

bool View3D::init(View* view)
{
    if (!view) return false;
    sg::Texture2D* texture = Vrn::Sprite::invisibleTexture();
    if (!texture || !initFromTexture(texture)) return false;
    m_view = view;
    view->setAnchor(sg::Vec2(0.0f, 0.0f));
    view->setPositionXY(0.0f, 0.0f);
    setContentSize(view->getContentSize());
    attachChild(view);
    return true;
}

void View3D::draw(sg::Renderer*, const sg::Mat4&, uint32_t) {}

bool View3D::computeFacingTransform()
{
    const bool faced = sg::BillBoard::computeFacingTransform();
    if (faced) {
        sg::Quaternion rotation;
        if (getModelView().getRotation(&rotation)) setRotationQuaternion(rotation);
        markTransformDirty();
        orderSprites();
    }
    return faced;
}

void View3D::orderSprites()
{
    if (!m_view) return;
    sg::Camera* camera = sg::Camera::getVisitingCamera();
    if (!camera) return;
    std::vector<sg::Node*> nodes;
    collectInDrawingOrder(m_view, nodes);
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](sg::Node* a, sg::Node* b) { return a->getGlobalOrder() < b->getGlobalOrder(); });

    const sg::Mat4 cameraWorld = camera->getWorldTransform();
    sg::Vec3 direction;
    if (getMode() == ParallelToViewPlane) {
        cameraWorld.transformVector(0.0f, 0.0f, -1.0f, 0.0f, &direction);
    } else {
        const sg::Mat4 world = getWorldTransform();
        direction = sg::Vec3(world.m[12], world.m[13], world.m[14]) -
                    sg::Vec3(cameraWorld.m[12], cameraWorld.m[13], cameraWorld.m[14]);
    }
    if (direction.length() < 2e-37f) direction = sg::Vec3(cameraWorld.m[8], cameraWorld.m[9], cameraWorld.m[10]);
    direction.normalize();

    float offset = 0.0f;
    for (sg::Node* node : nodes) {
        if (!dynamic_cast<sg::Sprite*>(node)) continue;
        sg::Mat4 shift;
        sg::Mat4::translationMatrix(direction * offset, &shift);
        node->setExtraMatrix(&shift);
        offset += 0.001f;
    }
}

void View3D::setLayoutWidth(float width)
{
    if (m_view) m_view->setWidth(width);
}

void View3D::setLayoutHeight(float height)
{
    if (m_view) m_view->setHeight(height);
}

float View3D::getWidth() { return m_view ? m_view->getBoundsWidth() : 0.0f; }

float View3D::getHeight() { return m_view ? m_view->getBoundsHeight() : 0.0f; }

bool View3D::onTouchBegan(sg::Touch*) { return false; }

sg::Vec3 View3D::intersectRay(const sg::Ray& ray) const
{
    const sg::Rect bounds = m_view ? m_view->getBoundsInParent() : sg::Rect();
    // The rectangle lies in the node's own plane; its z position is already in the world transform.
    const float z = 0.0f;
    const sg::Mat4 world = getWorldTransform();
    auto corner = [&](float x, float y) {
        sg::Vec3 p;
        world.transformVector(x, y, z, 1.0f, &p);
        return p;
    };
    const float left = bounds.origin.x;
    const float bottom = bounds.origin.y;
    const sg::Plane plane(corner(left, bottom), corner(left + bounds.size.width, bottom),
                          corner(left, bottom + bounds.size.height));
    return ray.intersectPlane(plane);
}

bool View3D::hitTest(const sg::Ray& ray)
{
    computeFacingTransform();
    const sg::Vec3 hit = intersectRay(ray);
    sg::Vec3 local;
    getInverseWorldTransform().transformVector(hit.x, hit.y, hit.z, 1.0f, &local);
    if (!m_view) return false;
    return m_view->getBoundsInParent().containsPoint(sg::Vec2(local.x, local.y));
}

}  // namespace Vrn
