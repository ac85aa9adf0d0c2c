#include "2d/Animation.h"

#include <new>

#include "2d/SpriteFrame.h"

namespace sg {

AnimationFrame* AnimationFrame::makeWithFrame(SpriteFrame* frame, float units, const ValueMap& info) {
    auto* result = new (std::nothrow) AnimationFrame();
    if (!result) return nullptr;
    result->initFromFrame(frame, units, info);
    result->autorelease();
    return result;
}

AnimationFrame::AnimationFrame() { frameInfo.max_load_factor(1.0f); }

AnimationFrame::~AnimationFrame() {
    if (shownFrame) shownFrame->release();
}

bool AnimationFrame::initFromFrame(SpriteFrame* frame, float units, const ValueMap& info) {
    setShownFrame(frame);
    delayUnitCount = units;
    if (&info != &frameInfo) {
        frameInfo.max_load_factor(info.max_load_factor());
        frameInfo = info;
    }
    return true;
}

void AnimationFrame::setShownFrame(SpriteFrame* frame) {
    if (frame) frame->retain();
    if (shownFrame) shownFrame->release();
    shownFrame = frame;
}

AnimationFrame* AnimationFrame::cloneFrame() const {
    SpriteFrame* frameCopy = shownFrame ? shownFrame->cloneFrame() : nullptr;
    return makeWithFrame(frameCopy, delayUnitCount, frameInfo);
}

Animation* Animation::makeFromSpriteFrames(const std::vector<SpriteFrame*>& frames, float secondsPerUnit,
                                           uint32_t loops) {
    auto* animation = new (std::nothrow) Animation();
    if (!animation) return nullptr;
    animation->initFromSpriteFrames(frames, secondsPerUnit, loops);
    animation->autorelease();
    return animation;
}

Animation* Animation::makeFromAnimationFrames(const std::vector<AnimationFrame*>& frames, float secondsPerUnit,
                                              uint32_t loops) {
    auto* animation = new (std::nothrow) Animation();
    if (!animation) return nullptr;
    animation->initFromAnimationFrames(frames, secondsPerUnit, loops);
    animation->autorelease();
    return animation;
}

Animation::~Animation() { releaseFrames(); }

void Animation::releaseFrames() {
    for (AnimationFrame* frame : animationFrames) frame->release();
    animationFrames.clear();
}

bool Animation::initFromSpriteFrames(const std::vector<SpriteFrame*>& frames, float seconds, uint32_t loops) {
    secondsPerUnit = seconds;
    loopCount = loops;
    for (SpriteFrame* spriteFrame : frames) {
        AnimationFrame* frame = AnimationFrame::makeWithFrame(spriteFrame, 1.0f, ValueMap());
        if (!frame) continue;
        frame->retain();
        animationFrames.push_back(frame);
        totalUnits += 1.0f;
    }
    return true;
}

bool Animation::initFromAnimationFrames(const std::vector<AnimationFrame*>& frames, float seconds, uint32_t loops) {
    secondsPerUnit = seconds;
    loopCount = loops;
    for (AnimationFrame* frame : frames) {
        if (frame) frame->retain();
    }
    releaseFrames();
    animationFrames = frames;
    for (AnimationFrame* frame : animationFrames) {
        if (frame) totalUnits += frame->getDelayUnitCount();
    }
    return true;
}

Animation* Animation::cloneAnimation() const {
    Animation* copy = makeFromAnimationFrames(animationFrames, secondsPerUnit, loopCount);
    if (copy) copy->restoresStartFrame = restoresStartFrame;
    return copy;
}

namespace {
AnimationCache* g_animationCache = nullptr;
}  // namespace

AnimationCache* AnimationCache::getInstance() {
    if (!g_animationCache) g_animationCache = new AnimationCache();
    return g_animationCache;
}

void AnimationCache::destroyInstance() {
    if (!g_animationCache) return;
    g_animationCache->release();
    g_animationCache = nullptr;
}

AnimationCache::AnimationCache() { animations.max_load_factor(1.0f); }

AnimationCache::~AnimationCache() {
    for (auto& [name, animation] : animations) animation->release();
}

Animation* AnimationCache::findAnimation(const std::string& name) const {
    auto it = animations.find(name);
    return it == animations.end() ? nullptr : it->second;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) return;
    animation->retain();
    removeAnimation(name);
    animations.emplace(name, animation);
}

void AnimationCache::removeAnimation(const std::string& name) {
    auto it = animations.find(name);
    if (it == animations.end()) return;
    Animation* old = it->second;
    animations.erase(it);
    old->release();
}

}  // namespace sg
