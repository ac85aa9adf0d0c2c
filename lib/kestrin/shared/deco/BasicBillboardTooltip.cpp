#include "deco/BasicBillboardTooltip.h"

#include "2d/Camera.h"
#include "base/Touch.h"
#include "common/Scene/IsoMath.h"
#include "math/Ray.h"
#include "view/Sprite.h"
#include "view/View.h"
#include "view/View3D.h"

namespace Vrn {
namespace {

const char* const kSpriteName = "BBSprite";

Sprite* makeImageSprite(const std::string& name)
{
    Sprite* sprite = Sprite::create(name, SpriteNewSize, {}, 0, "placeholder.png");
    sprite->setAnchor(sg::Vec2(0.0f, 0.0f));
    sprite->setAugmentedName(kSpriteName);
    return sprite;
}

// Depth first, each child before its own children.
Sprite* findImageSprite(sg::Node* node)
{
    for (sg::Node* child : node->getChildNodesConst()) {
        auto* sprite = dynamic_cast<Sprite*>(child);
        if (sprite && sprite->getAugmentedName() == kSpriteName) return sprite;
        if (Sprite* found = findImageSprite(child)) return found;
    }
    return nullptr;
}

}  // namespace

BasicBillboardTooltip* BasicBillboardTooltip::create(const TooltipDetails& details)
{
    return autoreleased(new BasicBillboardTooltip(details));
}

BasicBillboardTooltip::BasicBillboardTooltip(const TooltipDetails& details) : Tooltip(details)
{
    if (details.imageName.empty()) return;
    Sprite* sprite = makeImageSprite(details.imageName);
    View* view = View::create();
    m_billboard = View3D::create(view);
    if (!m_billboard) return;
    view->attachChild(sprite);
    view->setContentSize(sprite->getContentSize());
    view->setAnchor(sg::Vec2(0.0f, 0.0f));
    view->setCascadeOpacityEnabled(true);
    m_billboard->setContentSize(sprite->getContentSize());
    m_billboard->setAnchor(sg::Vec2(0.5f, 0.0f));
    m_billboard->setCascadeOpacityEnabled(true);
    attachChild(m_billboard);
    setContentSize(m_billboard->getContentSize());
}

void BasicBillboardTooltip::setAnchor(const sg::Vec2& anchor)
{
    if (m_billboard) m_billboard->setAnchor(anchor);
}

View* BasicBillboardTooltip::getTouchView() const
{
    return m_billboard ? m_billboard->getView() : nullptr;
}

bool BasicBillboardTooltip::containsTouch(sg::Touch* touch)
{
    if (!m_billboard || !touch) return false;
    sg::Camera* camera = sg::Camera::getVisitingCamera();
    if (!camera) return false;
    return hitTest(screenPointToRay(touch->getViewLocation(), camera));
}

bool BasicBillboardTooltip::hitTest(const sg::Ray& ray)
{
    return m_billboard && m_billboard->hitTest(ray);
}

void BasicBillboardTooltip::setImage(const std::string& name)
{
    if (!m_billboard) return;
    if (Sprite* old = findImageSprite(m_billboard)) old->detachFromParentWithCleanup(true);
    Sprite* sprite = makeImageSprite(name);
    m_billboard->attachChild(sprite);
    m_billboard->setContentSize(sprite->getContentSize());
    setContentSize(m_billboard->getContentSize());
}

}  // namespace Vrn
