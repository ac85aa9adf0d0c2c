#include "DooberSprite.h"

#include <algorithm>
#include <new>

#include "Doober.h"
#include "LootFactory.h"
#include "2d/Camera.h"
#include "common/Scene/IsoMath.h"
#include "view/AnimationSprite.h"
#include "view/Sprite.h"
#include "view/View.h"
#include "view/View3D.h"

namespace Vrn {

namespace {
constexpr int kImagePriority = 5;
constexpr float kCycleFrameTime = 1.0f / 60.0f;
}  // namespace

DooberSprite* DooberSprite::create(std::shared_ptr<Doober> doober, sg::Node* parent, const ReadyCallback& onReady)
{
    auto* sprite = new (std::nothrow) DooberSprite(std::move(doober), parent, onReady);
    if (sprite) sprite->autorelease();
    return sprite;
}

DooberSprite::DooberSprite(std::shared_ptr<Doober> doober, sg::Node* parent, const ReadyCallback& onReady)
    : m_doober(std::move(doober)), m_onReady(onReady)
{
    init();
    setCascadeOpacityEnabled(true);
    if (parent) parent->attachChildWithOrder(this, getLocalOrder());

    m_rootView = View::create();
    m_view3D = m_rootView ? View3D::create(m_rootView) : nullptr;
    if (m_view3D) {
        m_view3D->setAnchor(sg::Vec2(0.5f, 0.5f));
        m_view3D->setCascadeOpacityEnabled(true);
        attachChild(m_view3D);
        m_rootView->setCascadeOpacityEnabled(true);
        m_rootView->setAnchor(sg::Vec2(0.5f, 0.5f));
    }

    m_imageSprite = Sprite::create("invisible.png", SpriteNewSize, {}, 0, "placeholder.png");
    if (m_imageSprite) {
        m_imageSprite->setCascadeOpacityEnabled(true);
        if (m_rootView) m_rootView->attachChild(m_imageSprite.get());
    }
    m_collectionCycle = AnimationSprite::create("placeholder.png");
    if (m_collectionCycle) {
        m_collectionCycle->setCascadeOpacityEnabled(true);
        m_collectionCycle->setAnchor(sg::Vec2(0.5f, 0.5f));
        m_collectionCycle->setVisible(false);
        if (m_rootView) m_rootView->attachChild(m_collectionCycle.get());
    }

    if (!m_imageSprite || !m_view3D) return;
    // Neither the billboard nor the sprite may go while the image loads.
    m_rootView->retain();
    m_view3D->retain();
    retain();
    m_loading = true;
    m_imageSprite->loadImage(
        m_doober ? m_doober->image() : std::string(),
        [this](const std::string&, bool loaded) { onImageLoaded(loaded); }, kImagePriority, 0);
}

DooberSprite::~DooberSprite() = default;

void DooberSprite::onImageLoaded(bool loaded)
{
    if (!m_loading) return;
    if (loaded) {
        const sg::Size size = m_imageSprite->getContentSize();
        setContentSize(size);
        m_view3D->setContentSize(size);
        m_rootView->setContentSize(size);
        m_view3D->setPositionXY(0.0f, size.height / 2.0f);
        const sg::Vec2 centre(size.width / 2.0f, size.height / 2.0f);
        m_rootView->setPositionFromVec2(centre);
        m_imageSprite->setPositionFromVec2(centre);
        if (m_collectionCycle) m_collectionCycle->setPositionFromVec2(centre);
        if (sg::Camera::getVisitingCamera()) m_view3D->computeFacingTransform();

        if (m_doober && !m_doober->itemId().empty()) {
            if (const LootItem* item = LootFactory::instance().getConfig(m_doober->itemId())) {
                scene_ptr<View> label = item->getStackQuantityLabel();
                if (label) {
                    label->setCascadeOpacityEnabled(true);
                    m_imageSprite->attachChild(label.get());
                }
            }
        }
        if (m_onReady) {
            const ReadyCallback onReady = std::move(m_onReady);
            m_onReady = nullptr;
            onReady(this);
        }
    }
    endLoading();
}

void DooberSprite::endLoading()
{
    if (!m_loading) return;
    m_loading = false;
    m_rootView->release();
    m_view3D->release();
    release();
}

void DooberSprite::cleanupNode()
{
    if (m_loading && m_imageSprite) m_imageSprite->clearImageCallback();
    sg::Node::cleanupNode();
    endLoading();
}

void DooberSprite::setHitAreaScale(float factor)
{
    if (!m_view3D) return;
    const sg::Size image = m_view3D->getContentSize();
    const sg::Size area(image.width * factor, image.height * factor);
    setContentSize(area);
    m_rootView->setContentSize(area);
    const sg::Vec2 centre(area.width / 2.0f, area.height / 2.0f);
    if (m_imageSprite) m_imageSprite->setPositionFromVec2(centre);
    if (m_collectionCycle) m_collectionCycle->setPositionFromVec2(centre);
}

bool DooberSprite::hitTest(const sg::Ray& ray)
{
    return m_view3D && m_view3D->hitTest(ray);
}

sg::Rect DooberSprite::getBoundsInParent() const
{
    return m_view3D ? m_view3D->getBoundsInParent() : sg::Node::getBoundsInParent();
}

void DooberSprite::playCollectionCycle()
{
    if (!m_collectionCycle || m_collectionCycle->isVisible()) return;
    m_collectionCycle->setVisible(true);
    m_collectionCycle->playAnimation("fx_Doober_lightCollectionCycle", "fx_Doober_lightCollectionCycle.plist",
                                     kCycleFrameTime);
}

float DooberSprite::screenScale(const sg::Camera* camera, const sg::Size& size)
{
    if (!camera || !m_imageSprite || !m_rootView || size.width <= 0.0f || size.height <= 0.0f) return 1.0f;
    auto* cam = const_cast<sg::Camera*>(camera);
    const sg::Rect bounds = m_imageSprite->getBoundsInParent();
    const float x0 = bounds.origin.x, y0 = bounds.origin.y;
    const float x1 = x0 + bounds.size.width, y1 = y0 + bounds.size.height;
    const auto project = [&](float x, float y) {
        return worldToScreen(m_rootView->nodePointToWorldSpace3D(sg::Vec3(x, y, 0.0f)), cam);
    };
    const sg::Vec2 lowerLeft = project(x0, y0), lowerRight = project(x1, y0);
    const sg::Vec2 upperLeft = project(x0, y1), upperRight = project(x1, y1);
    const float bottom = IsoMath::distance(lowerLeft, lowerRight), top = IsoMath::distance(upperLeft, upperRight);
    const float left = IsoMath::distance(lowerLeft, upperLeft), right = IsoMath::distance(lowerRight, upperRight);
    return std::max(std::min(bottom, top) / size.width, std::min(left, right) / size.height);
}

}  // namespace Vrn
