#include "FingerInterface.h"

#include <vector>

#include "2d/ActionAppearance.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ActionTransform.h"
#include "3d/Sprite3D.h"
#include "FingerNode.h"
#include "GameLogicParameters.h"
#include "base/Director.h"

namespace Vrn {

namespace {

constexpr float kFadeTime = 0.2f;
constexpr float kLiftedWait = 0.35f;
constexpr float kDragPressWait = 0.5f;
const char* const kFollowKey = "updateFinger";

sg::CallFunc* call(std::function<void()> fn)
{
    return sg::CallFunc::make(fn);
}

// Runs fn while the host lives.
template <class F>
std::function<void()> whileAlive(const std::shared_ptr<int>& alive, F fn)
{
    std::weak_ptr<int> weak = alive;
    return [weak, fn] {
        if (!weak.expired()) fn();
    };
}

}  // namespace

FingerInterface::~FingerInterface()
{
    // The fingers may outlive the host in a tree kept elsewhere: stop what would call back.
    for (const auto& [finger, target] : m_fingers) {
        finger->stopAllNodeActions();
        finger->unscheduleCallback(kFollowKey);
        finger->release();
    }
}

void FingerInterface::enter(FingerNode* finger, sg::Node* target)
{
    // Held while mapped, so that a host whose tree went first never reaches a freed finger.
    finger->retain();
    m_fingers[finger] = target;
}

sg::Vec3 FingerInterface::fingerPosition(sg::Node* node, bool is3D)
{
    if (!node) return sg::Vec3(0.0f, 0.0f, 0.0f);
    if (is3D) {
        sg::Vec3 position = node->getPosition3D();
        position.y += kHoverHeight;
        return position;
    }
    const sg::Size& size = node->getContentSize();
    const sg::Vec2 world = node->nodePointToWorldSpace(sg::Vec2(size.width * 0.5f, size.height * 0.5f));
    sg::Node* root = rootNode();
    const sg::Vec2 local = root ? root->worldPointToNodeSpace(world) : world;
    return sg::Vec3(local.x, local.y, 0.0f);
}

FingerNode* FingerInterface::createTapFinger(const sg::Vec3& position, bool is3D, float scale, const sg::Vec3& offset,
                                             bool repeat)
{
    FingerNode* finger = FingerNode::create(is3D);
    if (!finger) return nullptr;
    finger->setUniformScale(scale);
    if (is3D) {
        const std::function<void()> follow =
            whileAlive(m_alive, [this, finger, offset] { updateFingerPosition(finger, offset); });
        finger->scheduleCallback([follow](float) { follow(); },
                                 static_cast<float>(sg::Director::getInstance()->getFrameInterval()), kFollowKey);
    }
    finger->setPosition3D(position);
    addFingerNode(finger, kFingerZOrder);

    const GameLogicParameters& tuning = GameLogicParameters::instance();
    std::vector<sg::FiniteTimeAction*> steps{sg::FadeIn::make(kFadeTime)};
    if (repeat) {
        steps.push_back(call(whileAlive(m_alive, [this, finger] { repeatTap(finger); })));
    } else {
        steps.push_back(call([finger] { finger->setFingerImage(FingerNode::kDownImage); }));
        steps.push_back(call([finger] { finger->showTapCircle(); }));
        steps.push_back(sg::DelayTime::make(tuning.fingerTapDownDuration));
        steps.push_back(call([finger] { finger->setFingerImage(FingerNode::kUpImage); }));
        steps.push_back(sg::DelayTime::make(kLiftedWait));
        steps.push_back(sg::FadeOut::make(kFadeTime));
        steps.push_back(call(whileAlive(m_alive, [this, finger] { removeFinger(finger); })));
    }
    finger->runNodeAction(sg::Sequence::make(steps));
    return finger;
}

void FingerInterface::repeatTap(FingerNode* finger)
{
    const GameLogicParameters& tuning = GameLogicParameters::instance();
    auto tap = [finger, &tuning] {
        return sg::Sequence::make(std::vector<sg::FiniteTimeAction*>{
            call([finger] { finger->setFingerImage(FingerNode::kDownImage); }),
            call([finger] { finger->showTapCircle(); }), sg::DelayTime::make(tuning.fingerTapDownDuration),
            call([finger] { finger->setFingerImage(FingerNode::kUpImage); }),
            sg::DelayTime::make(tuning.fingerTapUpDuration)});
    };
    // Three taps, then a pause.
    finger->runNodeAction(sg::RepeatForever::make(sg::Sequence::make(std::vector<sg::FiniteTimeAction*>{
        tap(), tap(), tap(), sg::DelayTime::make(tuning.fingerTapPauseDuration)})));
}

FingerNode* FingerInterface::createDragFingerBetween(const sg::Vec3& from, const sg::Vec3& to, bool is3D, bool repeat,
                                                     float duration, float scale)
{
    FingerNode* finger = FingerNode::create(is3D);
    if (!finger) return nullptr;
    finger->setUniformScale(scale);
    finger->setPosition3D(from);
    addFingerNode(finger, kFingerZOrder);

    std::vector<sg::FiniteTimeAction*> steps{sg::FadeIn::make(kFadeTime)};
    if (repeat) {
        steps.push_back(call(whileAlive(m_alive, [this, finger, from, to, duration] {
            repeatDrag(finger, from, to, duration);
        })));
    } else {
        steps.push_back(call([finger] { finger->setFingerImage(FingerNode::kDownImage); }));
        steps.push_back(call([finger] { finger->showTapCircle(); }));
        steps.push_back(sg::DelayTime::make(kDragPressWait));
        steps.push_back(sg::MoveTo::make(duration, to));
        steps.push_back(call([finger] { finger->setFingerImage(FingerNode::kUpImage); }));
        steps.push_back(sg::DelayTime::make(kLiftedWait));
        steps.push_back(sg::FadeOut::make(kFadeTime));
        steps.push_back(call(whileAlive(m_alive, [this, finger] { removeFinger(finger); })));
    }
    finger->runNodeAction(sg::Sequence::make(steps));
    return finger;
}

void FingerInterface::repeatDrag(FingerNode* finger, const sg::Vec3& from, const sg::Vec3& to, float duration)
{
    const GameLogicParameters& tuning = GameLogicParameters::instance();
    finger->runNodeAction(sg::RepeatForever::make(sg::Sequence::make(std::vector<sg::FiniteTimeAction*>{
        sg::MoveTo::make(0.0f, from), call([finger] { finger->setFingerImage(FingerNode::kDownImage); }),
        call([finger] { finger->showTapCircle(); }), sg::DelayTime::make(tuning.fingerTapDownDuration),
        sg::MoveTo::make(duration, to), call([finger] { finger->setFingerImage(FingerNode::kUpImage); }),
        sg::DelayTime::make(tuning.fingerTapUpDuration)})));
}

FingerNode* FingerInterface::createTapFingerOnNode3D(sg::Node* target, bool repeat, const sg::Vec3& offset, float scale)
{
    if (!target) return nullptr;
    const sg::Vec3 position = fingerPosition(target, true) + offset;
    FingerNode* finger = createTapFinger(position, true, scale, offset, repeat);
    if (finger) enter(finger, target);
    return finger;
}

FingerNode* FingerInterface::createTapFingerOnNode(sg::Node* target, bool repeat, const sg::Vec2& offset, float scale)
{
    if (!target) return nullptr;
    sg::Vec3 position = fingerPosition(target, false);
    position.x += offset.x;
    position.y += offset.y;
    FingerNode* finger = createTapFinger(position, false, scale, sg::Vec3(0.0f, 0.0f, 0.0f), repeat);
    if (finger) enter(finger, target);
    return finger;
}

FingerNode* FingerInterface::attachTapFinger(sg::Node* target, bool repeat, float scale)
{
    if (!target) return nullptr;
    FingerNode* finger = createTapFinger(sg::Vec3(0.0f, 0.0f, 0.0f), false, scale, sg::Vec3(0.0f, 0.0f, 0.0f), repeat);
    if (!finger) return nullptr;
    // Moved under the target, its actions still running.
    finger->retain();
    if (finger->getParentNode()) finger->detachFromParentWithCleanup(false);
    const sg::Size& size = target->getContentSize();
    finger->setPositionXY(size.width * 0.5f, size.height * 0.5f);
    target->attachChild(finger);
    finger->release();
    enter(finger, target);
    return finger;
}

FingerNode* FingerInterface::createDragFinger(sg::Node* start, sg::Node* end, bool repeat, const sg::Vec2& startOffset,
                                              const sg::Vec2& endOffset, float duration, float scale)
{
    const bool is3D = dynamic_cast<sg::Sprite3D*>(start) != nullptr;
    sg::Vec3 from = fingerPosition(start, is3D);
    from.x += startOffset.x;
    from.z += startOffset.y;
    sg::Vec3 to = fingerPosition(end, is3D);
    to.x += endOffset.x;
    to.z += endOffset.y;
    FingerNode* finger = createDragFingerBetween(from, to, is3D, repeat, duration, scale);
    if (finger) enter(finger, start);
    return finger;
}

void FingerInterface::updateFingerPosition(FingerNode* finger, const sg::Vec3& offset)
{
    const auto found = m_fingers.find(finger);
    if (found == m_fingers.end()) return;
    finger->setPosition3D(fingerPosition(found->second, finger->is3D()) + offset);
}

void FingerInterface::removeFinger(FingerNode* finger)
{
    const auto found = m_fingers.find(finger);
    if (found == m_fingers.end()) return;
    m_fingers.erase(found);
    if (finger->getParentNode()) finger->detachFromParentWithCleanup(true);
    else finger->stopAllNodeActions();
    // It may be running the action that removes it: freed when the pool drains.
    finger->autorelease();
}

void FingerInterface::removeAllFingers()
{
    while (!m_fingers.empty()) removeFinger(m_fingers.begin()->first);
}

}  // namespace Vrn
