#pragma once
// Flip-book animations: frames that each show a sprite frame for some time units, the
// animation that plays them, and the process-wide registry of animations by name.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Clonable.h"
#include "base/Ref.h"
#include "base/Value.h"

namespace sg {

class SpriteFrame;

class AnimationFrame : public Ref, public Clonable {
public:
    static AnimationFrame* makeWithFrame(SpriteFrame* frame, float units, const ValueMap& info);

    ~AnimationFrame() override;

    bool initFromFrame(SpriteFrame* frame, float units, const ValueMap& info);
    // A new autoreleased frame holding a clone of the sprite frame.
    virtual AnimationFrame* cloneFrame() const;
    Clonable* makeCopy() const override { return cloneFrame(); }

    SpriteFrame* getShownFrame() const { return shownFrame; }
    void setShownFrame(SpriteFrame* frame);
    float getDelayUnitCount() const { return delayUnitCount; }
    void setDelayUnitCount(float units) { delayUnitCount = units; }
    const ValueMap& getFrameInfo() const { return frameInfo; }
    ValueMap& getFrameInfo() { return frameInfo; }

protected:
    AnimationFrame();

private:
    SpriteFrame* shownFrame = nullptr;
    float delayUnitCount = 0.0f;
    ValueMap frameInfo;
};

class Animation : public Ref, public Clonable {
public:
    // Each sprite frame lasts one unit.
    static Animation* makeFromSpriteFrames(const std::vector<SpriteFrame*>& frames, float secondsPerUnit,
                                           uint32_t loops);
    // The frames are shared, not cloned.
    static Animation* makeFromAnimationFrames(const std::vector<AnimationFrame*>& frames, float secondsPerUnit,
                                              uint32_t loops);

    ~Animation() override;

    bool initFromSpriteFrames(const std::vector<SpriteFrame*>& frames, float secondsPerUnit, uint32_t loops);
    bool initFromAnimationFrames(const std::vector<AnimationFrame*>& frames, float secondsPerUnit, uint32_t loops);

    // Seconds of one run through the frames.
    float totalDuration() const { return totalUnits * secondsPerUnit; }
    // A new autoreleased animation sharing the frames.
    virtual Animation* cloneAnimation() const;
    Clonable* makeCopy() const override { return cloneAnimation(); }

    float getTotalUnits() const { return totalUnits; }
    float getSecondsPerUnit() const { return secondsPerUnit; }
    void setSecondsPerUnit(float seconds) { secondsPerUnit = seconds; }
    const std::vector<AnimationFrame*>& getAnimationFrames() const { return animationFrames; }
    bool getRestoresStartFrame() const { return restoresStartFrame; }
    void setRestoresStartFrame(bool restores) { restoresStartFrame = restores; }
    uint32_t getLoopCount() const { return loopCount; }
    void setLoopCount(uint32_t loops) { loopCount = loops; }

protected:
    Animation() = default;

private:
    void releaseFrames();

    float totalUnits = 0.0f;
    float secondsPerUnit = 0.0f;
    std::vector<AnimationFrame*> animationFrames;
    bool restoresStartFrame = false;
    uint32_t loopCount = 0;
};

class AnimationCache : public Ref {
public:
    static AnimationCache* getInstance();
    // Releases the process-wide cache; the next getInstance makes a new one.
    static void destroyInstance();

    ~AnimationCache() override;

    Animation* findAnimation(const std::string& name) const;
    // Stores (retains) the animation under the name, replacing any other.
    void addAnimation(Animation* animation, const std::string& name);
    void removeAnimation(const std::string& name);

private:
    AnimationCache();

    std::unordered_map<std::string, Animation*> animations;
};

}  // namespace sg
