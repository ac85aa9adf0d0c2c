#include "NuxControllerFingerNode.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "Find.h"
#include "MoveTargetTo.h"
#include "TutorialProgressNotes.h"
#include "TutorialStep.h"
#include "ZOPlayerNotes.h"
#include "base/Director.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "core/ImageManager.h"
#include "view/AnimationSprite.h"
#include "view/ScreenScale.h"
#include "view/Sprite.h"

namespace Vrn {

namespace {

constexpr const char* kFrame0 = "tutorial_finger_pointer_animate0.png";
constexpr const char* kFrame1 = "tutorial_finger_pointer_animate1.png";
constexpr const char* kRipple = "Nux_FingerRipple";
constexpr const char* kRippleSheet = "Nux_FingerRipple.plist";
constexpr float kPointerScale = 0.6f;
constexpr float kFirstPressWait = 2.0f;
constexpr float kTapHold = 0.25f;
constexpr float kTapLifted = 0.35f;
constexpr float kDragHold = 0.4f;
constexpr float kDragLifted = 1.0f;

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

template <class T>
T* made(T* node)
{
    if (!node) return nullptr;
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

}  // namespace

// ---- ripple

NuxController::FingerNode::FingerRipple* NuxController::FingerNode::FingerRipple::create()
{
    return made(new (std::nothrow) FingerRipple());
}

NuxController::FingerNode::FingerRipple::FingerRipple()
{
    if (scene_ptr<AnimationSprite> animation = AnimationSprite::create("invisible.png")) {
        m_animation = animation.get();
        m_animation->retain();
        m_animation->setAnchor(sg::Vec2(0.5f, 0.5f));
        attachChild(m_animation);
    }
}

NuxController::FingerNode::FingerRipple::~FingerRipple()
{
    if (m_animation) m_animation->release();
}

void NuxController::FingerNode::FingerRipple::runOnce()
{
    if (!m_animation) return;
    m_animation->playAnimationFull(
        kRipple, kRippleSheet, 1, 0, false,
        [](AnimationSprite* sprite, sg::Action* animation) {
            auto* played = dynamic_cast<sg::FiniteTimeAction*>(animation);
            if (!sprite || !played) return;
            sprite->runNodeAction(sg::Sequence::make(sg::Show::make(), played, sg::Hide::make()));
        },
        static_cast<float>(sg::Director::getInstance()->getFrameInterval()));
}

// ---- pointer

NuxController::FingerNode::FingerSprite* NuxController::FingerNode::FingerSprite::create()
{
    return made(new (std::nothrow) FingerSprite());
}

NuxController::FingerNode::FingerSprite::FingerSprite()
    : m_frame0Image(ImageManager::getInstance().resolveImage(kFrame0, 0).name),
      m_frame1Image(ImageManager::getInstance().resolveImage(kFrame1, 0).name)
{
    m_image = Sprite::create(m_frame0Image, SpriteNewSize, {}, 0, "placeholder.png");
    if (!m_image) return;
    m_image->retain();
    m_image->setUniformScale(kPointerScale * ScreenScale::getContentScale() / ScreenScale::getAssetScale(0));
    m_image->setAnchor(sg::Vec2(0.0f, 1.0f));
    attachChild(m_image);
}

NuxController::FingerNode::FingerSprite::~FingerSprite()
{
    if (m_image) m_image->release();
}

void NuxController::FingerNode::FingerSprite::setFrame(int frame)
{
    if (frame != 0 && frame != 1) return;
    m_frame = frame;
    if (m_image) m_image->setImage(frame == 0 ? m_frame0Image : m_frame1Image);
}

// ---- finger

NuxController::FingerNode* NuxController::FingerNode::create()
{
    return made(new (std::nothrow) FingerNode());
}

NuxController::FingerNode::FingerNode() : m_lifetime(std::make_shared<Lifetime::tag>())
{
    m_ripple = FingerRipple::create();
    m_sprite = FingerSprite::create();
    if (m_ripple) {
        m_ripple->retain();
        attachChild(m_ripple);
    }
    if (m_sprite) {
        m_sprite->retain();
        attachChild(m_sprite);
    }
    setVisible(false);
    nc().subscribe<PassTimeNote>(LifetimeCallback<void(const PassTimeNote&)>(&FingerNode::passTime, *this));
    nc().subscribe<TutorialStepChangedNote>(
        LifetimeCallback<void(const TutorialStepChangedNote&)>(&FingerNode::onTutorialStepChanged, *this));
}

NuxController::FingerNode::~FingerNode()
{
    m_lifetime.reset();
    nc().unsubscribe(this);
    if (m_sprite) m_sprite->release();
    if (m_ripple) m_ripple->release();
}

void NuxController::FingerNode::onTutorialStepChanged(const TutorialStepChangedNote&)
{
    stopAllNodeActions();
}

void NuxController::FingerNode::passTime(const PassTimeNote&)
{
    const TutorialStep* step = Find::activeStep();
    if (!step || step->m_ignoreAutoFingers) return;
    const std::vector<Find::Point> points = Find::Finger(*step);
    if (points.size() > 2) VRN_FAIL("Invalid number of finger points returned. [size=%zd]", points.size());
    const int tag = kGestureTag + static_cast<int>(points.size());
    if (points.size() != 1) stopAllActionsWithTag(kTapTag);
    if (points.size() != 2) stopAllActionsWithTag(kDragTag);

    bool visible = !points.empty();
    for (const Find::Point& point : points) visible = visible && point.node && point.node->isVisible();
    setVisible(visible);
    if (!visible) return;
    setPositionFromVec2(points.front().position);
    if (findActionWithTag(tag)) return;

    if (m_sprite) {
        m_sprite->setFrame(0);
        m_sprite->setPositionXY(0.0f, 0.0f);
    }
    if (m_ripple) m_ripple->setVisible(false);
    if (points.size() == 1) startTap();
    else startDrag(worldPointToNodeSpace(points[1].position));
}

void NuxController::FingerNode::startTap()
{
    FingerSprite* pointer = m_sprite;
    FingerRipple* ripple = m_ripple;
    auto* press = sg::CallFunc::make([pointer, ripple] {
        if (pointer) pointer->setFrame(1);
        if (ripple) {
            ripple->runOnce();
            ripple->setVisible(true);
        }
    });
    auto* lift = sg::CallFunc::make([pointer] {
        if (pointer) pointer->setFrame(0);
    });
    sg::Action* tap = sg::RepeatForever::make(sg::Sequence::make(std::vector<sg::FiniteTimeAction*>{
        sg::DelayTime::make(kFirstPressWait), press, sg::DelayTime::make(kTapHold), lift,
        sg::DelayTime::make(kTapLifted)}));
    tap->setTag(kTapTag);
    runNodeAction(tap);
}

void NuxController::FingerNode::startDrag(const sg::Vec2& to)
{
    FingerSprite* pointer = m_sprite;
    FingerRipple* ripple = m_ripple;
    if (!pointer) return;
    auto* press = sg::CallFunc::make([pointer, ripple] {
        pointer->setFrame(1);
        if (ripple) {
            ripple->runOnce();
            ripple->setVisible(true);
        }
    });
    auto* lift = sg::CallFunc::make([pointer] { pointer->setFrame(0); });
    const float travel = to.length() / kDragSpeed;
    sg::Action* drag = sg::Sequence::make(std::vector<sg::FiniteTimeAction*>{
        sg::DelayTime::make(kFirstPressWait), press, sg::DelayTime::make(kDragHold),
        MoveTargetTo::create(pointer, to, travel), lift, sg::DelayTime::make(kDragLifted)});
    drag->setTag(kDragTag);
    runNodeAction(drag);
}

}  // namespace Vrn
