#include "FingerNode.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/SpriteFrame.h"
#include "ResizingBillboard.h"
#include "core/ImageManager.h"
#include "view/AnimationSprite.h"
#include "view/ScreenScale.h"
#include "view/Sprite.h"

namespace Vrn {

namespace {

constexpr int kRippleTag = 709;
constexpr float kRippleFrameDelay = 0.046153847f;
constexpr float kBillboardCircleFactor = 1.3f;
constexpr float k2DFingerScale = 0.6f;
constexpr float kCirclePoints = 60.0f;

// A name the image manager found a file for (its placeholder record is "BadImage.png").
bool isResolved(const ResolvedImage& image)
{
    return image.found || (!image.path.empty() && image.name != "BadImage.png");
}

float screenFactor()
{
    return ScreenScale::getContentScale() / ScreenScale::getAssetScale(0);
}

}  // namespace

const char* const FingerNode::kUpImage = "tutorial_finger_pointer_animate0.png";
const char* const FingerNode::kDownImage = "tutorial_finger_pointer_animate1.png";
const char* const FingerNode::kRippleAnimation = "Nux_FingerRipple";
const char* const FingerNode::kRippleSheet = "Nux_FingerRipple.plist";
const char* const FingerNode::kBlankImage = "invisible.png";
const char* const FingerNode::kLoadingImage = "placeholder.png";

FingerNode* FingerNode::create(bool is3D)
{
    auto* finger = new (std::nothrow) FingerNode();
    if (!finger) return nullptr;
    if (!finger->init(is3D)) {
        delete finger;
        return nullptr;
    }
    finger->autorelease();
    return finger;
}

FingerNode::~FingerNode() = default;

bool FingerNode::init(bool is3D)
{
    if (!sg::Node::init()) return false;
    m_is3D = is3D;
    if (scene_ptr<AnimationSprite> circle = AnimationSprite::create(kBlankImage)) {
        m_tapCircle = circle.get();
        m_tapCircle->setAnchor(sg::Vec2(0.5f, 0.5f));
    }
    float circleFactor = 1.0f;
    if (is3D) {
        const ResolvedImage& up = ImageManager::getInstance().resolveImage(kUpImage, 0);
        m_fingerImage = ResizingBillboard::create(up.path, sg::BillBoard::TowardCameraPosition);
        const ResolvedImage& blank = ImageManager::getInstance().resolveImage(kBlankImage, 0);
        m_circleBillboard = ResizingBillboard::create(blank.path, sg::BillBoard::TowardCameraPosition);
        if (m_circleBillboard) {
            m_circleBillboard->setAnchor(sg::Vec2(0.5f, 0.5f));
            if (m_tapCircle) m_circleBillboard->attachChild(m_tapCircle);
            attachChildWithOrder(m_circleBillboard, -1);
        } else {
            // Nothing holds the circle without its billboard.
            m_tapCircle = nullptr;
        }
        setFingerScale(1.0f);
        circleFactor = kBillboardCircleFactor;
    } else {
        m_fingerImage = Sprite::create(kUpImage, SpriteNewSize, {}, 0, kLoadingImage);
        if (m_tapCircle) attachChildWithOrder(m_tapCircle, -1);
        setFingerScale(k2DFingerScale);
    }
    setTapCircleScale(circleFactor);
    if (m_fingerImage) {
        m_fingerImage->setAnchor(sg::Vec2(0.0f, 1.0f));
        attachChild(m_fingerImage);
    }
    return true;
}

void FingerNode::setFingerScale(float factor)
{
    if (!m_fingerImage) return;
    const float scale = screenFactor() * factor;
    if (auto* billboard = dynamic_cast<ResizingBillboard*>(m_fingerImage)) {
        const sg::Size& content = billboard->getContentSize();
        billboard->setScreenSize(sg::Size(content.width * scale, content.height * scale));
        return;
    }
    m_fingerImage->setUniformScale(scale);
}

void FingerNode::setTapCircleScale(float factor)
{
    if (m_is3D) {
        if (m_circleBillboard) m_circleBillboard->setScreenSize(sg::Size(kCirclePoints * factor, kCirclePoints * factor));
        return;
    }
    if (m_tapCircle) m_tapCircle->setUniformScale(factor);
}

void FingerNode::showTapCircle()
{
    if (!m_tapCircle) return;
    m_tapCircle->playAnimationFull(
        kRippleAnimation, kRippleSheet, 1, kRippleTag, false,
        [](AnimationSprite* sprite, sg::Action* animation) {
            auto* played = dynamic_cast<sg::FiniteTimeAction*>(animation);
            if (!sprite || !played) return;
            // The ripple plays once and leaves the circle blank.
            auto* blank = sg::CallFunc::make([sprite] {
                if (sg::SpriteFrame* frame = sg::SpriteFrame::makeFromFile(kBlankImage, sg::Rect(0.0f, 0.0f, 1.0f, 1.0f)))
                    sprite->setDisplayFrame(frame);
            });
            sprite->runNodeAction(sg::Sequence::make(played, blank));
        },
        kRippleFrameDelay);
}

void FingerNode::setFingerImage(const std::string& imageName)
{
    const ResolvedImage& resolved = ImageManager::getInstance().resolveImage(imageName, 0);
    if (!isResolved(resolved)) return;
    if (auto* billboard = dynamic_cast<ResizingBillboard*>(m_fingerImage)) {
        billboard->setTextureFile(resolved.path);
        return;
    }
    if (m_is3D) return;
    if (m_fingerImage) removeChildNode(m_fingerImage, true);
    m_fingerImage = Sprite::create(imageName, SpriteNewSize, {}, 0, kLoadingImage);
    if (!m_fingerImage) return;
    setFingerScale(k2DFingerScale);
    m_fingerImage->setAnchor(sg::Vec2(0.0f, 1.0f));
    attachChild(m_fingerImage);
}

}  // namespace Vrn
