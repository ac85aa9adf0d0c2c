#include "2d/ActionFrame.h"

#include <cmath>
#include <new>

#include "2d/ActionFinish.h"
#include "2d/Animation.h"
#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "base/Director.h"
#include "base/Event.h"
#include "base/EventDispatcher.h"

namespace sg {

// ---- Animate

Animate* Animate::make(Animation* animation) {
    if (!animation) return nullptr;
    auto* action = new (std::nothrow) Animate();
    if (!action) return nullptr;
    action->initWithAnimation(animation);
    action->autorelease();
    return action;
}

bool Animate::initWithAnimation(Animation* value) {
    const float oneLoop = value->totalDuration();
    initWithDuration(oneLoop * static_cast<float>(value->getLoopCount()));
    nextFrame = 0;
    value->retain();
    if (animation) animation->release();
    animation = value;
    if (startFrame) startFrame->release();
    startFrame = nullptr;
    executedLoops = 0;

    const auto& frames = value->getAnimationFrames();
    splitTimes.clear();
    splitTimes.reserve(frames.size());
    float accumulated = 0.0f;
    const float unit = oneLoop / value->getTotalUnits();
    for (AnimationFrame* frame : frames) {
        // An animation without time shows every frame at once.
        splitTimes.push_back(oneLoop > 0.0f ? (accumulated * unit) / oneLoop : 0.0f);
        accumulated += frame->getDelayUnitCount();
    }
    return true;
}

Animate::~Animate() {
    if (animation) animation->release();
    if (startFrame) startFrame->release();
    delete frameDisplayedEvent;
}

Animate* Animate::cloneAction() const { return make(animation->cloneAnimation()); }

Animate* Animate::makeReverse() const {
    const auto& frames = animation->getAnimationFrames();
    std::vector<AnimationFrame*> reversed;
    reversed.reserve(frames.size());
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        if (!*it) break;
        AnimationFrame* copy = (*it)->cloneFrame();
        if (!copy) break;
        reversed.push_back(copy);
    }
    Animation* backwards =
        Animation::makeFromAnimationFrames(reversed, animation->getSecondsPerUnit(), animation->getLoopCount());
    if (!backwards) return nullptr;
    backwards->setRestoresStartFrame(animation->getRestoresStartFrame());
    return make(backwards);
}

void Animate::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    if (startFrame) startFrame->release();
    startFrame = nullptr;
    if (animation->getRestoresStartFrame()) {
        if (auto* sprite = dynamic_cast<Sprite*>(node)) {
            startFrame = sprite->captureDisplayFrame();
            if (startFrame) startFrame->retain();
        }
    }
    nextFrame = 0;
    executedLoops = 0;
}

void Animate::stopAction() {
    if (animation->getRestoresStartFrame() && target) {
        if (auto* sprite = dynamic_cast<Sprite*>(target)) sprite->setDisplayFrame(startFrame);
    }
    ActionInterval::stopAction();
}

void Animate::applyProgress(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (!sprite) return;
    if (t < 1.0f) {
        t *= static_cast<float>(animation->getLoopCount());
        const auto loop = static_cast<uint32_t>(t);
        if (loop > executedLoops) {
            nextFrame = 0;
            ++executedLoops;
        }
        t = std::fmod(t, 1.0f);
    }
    const auto& frames = animation->getAnimationFrames();
    const auto count = static_cast<int32_t>(frames.size());
    for (int32_t i = nextFrame; i < count; ++i) {
        if (splitTimes[static_cast<std::size_t>(i)] > t) break;
        AnimationFrame* frame = frames[static_cast<std::size_t>(i)];
        sprite->setDisplayFrame(frame->getShownFrame());
        if (!frame->getFrameInfo().empty()) announceFrame(&frame->getFrameInfo());
        nextFrame = i + 1;
    }
}

void Animate::announceFrame(const ValueMap* info) {
    if (!frameDisplayedEvent) frameDisplayedEvent = new EventCustom(kAnimationFrameDisplayedNotification);
    frameDisplayedInfo.target = target;
    frameDisplayedInfo.userInfo = info;
    frameDisplayedEvent->setUserData(&frameDisplayedInfo);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(frameDisplayedEvent);
}

// ---- flips

FlipX* FlipX::make(bool flip) {
    auto* action = new (std::nothrow) FlipX();
    if (!action) return nullptr;
    action->flip = flip;
    action->autorelease();
    return action;
}
FlipX* FlipX::cloneAction() const { return make(flip); }
FlipX* FlipX::makeReverse() const { return make(!flip); }
void FlipX::applyProgress(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(target)) sprite->setFlipHorizontal(flip);
}

FlipY* FlipY::make(bool flip) {
    auto* action = new (std::nothrow) FlipY();
    if (!action) return nullptr;
    action->flip = flip;
    action->autorelease();
    return action;
}
FlipY* FlipY::cloneAction() const { return make(flip); }
FlipY* FlipY::makeReverse() const { return make(!flip); }
void FlipY::applyProgress(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(target)) sprite->setFlipVertical(flip);
}

// ---- progress

ProgressTo* ProgressTo::make(float d, float percentage) {
    auto* action = new (std::nothrow) ProgressTo();
    if (!action) return nullptr;
    action->toPercentage = percentage;
    return finishIntervalAction(action, d);
}
ProgressTo* ProgressTo::cloneAction() const { return make(duration, toPercentage); }
ProgressTo* ProgressTo::makeReverse() const { return nullptr; }
void ProgressTo::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    if (auto* timer = dynamic_cast<ProgressTimer*>(node)) fromPercentage = timer->getPercentage();
}
void ProgressTo::applyProgress(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(target))
        timer->setPercentage(fromPercentage + (toPercentage - fromPercentage) * t);
}

ProgressFromTo* ProgressFromTo::make(float d, float fromPercentage, float toPercentage) {
    auto* action = new (std::nothrow) ProgressFromTo();
    if (!action) return nullptr;
    action->fromPercentage = fromPercentage;
    action->toPercentage = toPercentage;
    return finishIntervalAction(action, d);
}
ProgressFromTo* ProgressFromTo::cloneAction() const { return make(duration, fromPercentage, toPercentage); }
ProgressFromTo* ProgressFromTo::makeReverse() const { return make(duration, toPercentage, fromPercentage); }
void ProgressFromTo::applyProgress(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(target))
        timer->setPercentage(fromPercentage + (toPercentage - fromPercentage) * t);
}

}  // namespace sg
