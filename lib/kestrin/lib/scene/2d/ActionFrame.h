#pragma once
// Actions on sprites and progress timers: the flip-book player, the flips, and the progress
// percentage actions.

#include <cstdint>
#include <vector>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "base/Value.h"

namespace sg {

class Animation;
class EventCustom;
class SpriteFrame;

// Payload of "SGAnimationFrameDisplayedNotification"; valid only during the dispatch.
struct FrameDisplayedInfo {
    Node* target = nullptr;
    const ValueMap* userInfo = nullptr;
};

inline constexpr const char* kAnimationFrameDisplayedNotification = "SGAnimationFrameDisplayedNotification";

// Plays an animation on a sprite; frames that carry information are announced as they show.
class Animate : public ActionInterval {
public:
    // Null for a null animation.
    static Animate* make(Animation* animation);

    ~Animate() override;

    Animate* cloneAction() const override;
    Animate* makeReverse() const override;
    void startWithTarget(Node* target) override;
    void stopAction() override;
    void applyProgress(float t) override;

    Animation* getAnimation() const { return animation; }
    const std::vector<float>& getSplitTimes() const { return splitTimes; }
    int32_t getNextFrame() const { return nextFrame; }
    uint32_t getExecutedLoops() const { return executedLoops; }

private:
    bool initWithAnimation(Animation* animation);
    void announceFrame(const ValueMap* info);

    std::vector<float> splitTimes;
    int32_t nextFrame = 0;
    SpriteFrame* startFrame = nullptr;
    uint32_t executedLoops = 0;
    Animation* animation = nullptr;
    EventCustom* frameDisplayedEvent = nullptr;
    FrameDisplayedInfo frameDisplayedInfo;
};

// Mirrors the target sprite left-right.
class FlipX : public ActionInstant {
public:
    static FlipX* make(bool flip);
    FlipX* cloneAction() const override;
    FlipX* makeReverse() const override;
    void applyProgress(float t) override;

private:
    bool flip = false;
};

// Mirrors the target sprite top-bottom.
class FlipY : public ActionInstant {
public:
    static FlipY* make(bool flip);
    FlipY* cloneAction() const override;
    FlipY* makeReverse() const override;
    void applyProgress(float t) override;

private:
    bool flip = false;
};

// Drives a progress timer from its current percentage to a target.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* make(float d, float percentage);

    ProgressTo* cloneAction() const override;
    ProgressTo* makeReverse() const override;
    void startWithTarget(Node* target) override;
    void applyProgress(float t) override;

private:
    float toPercentage = 0.0f;
    float fromPercentage = 0.0f;
};

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* make(float d, float fromPercentage, float toPercentage);

    ProgressFromTo* cloneAction() const override;
    ProgressFromTo* makeReverse() const override;
    void applyProgress(float t) override;

private:
    float toPercentage = 0.0f;
    float fromPercentage = 0.0f;
};

}  // namespace sg
