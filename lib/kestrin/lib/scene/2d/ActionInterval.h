#pragma once
// Actions spread over a duration, and the compositions that drive other actions: wait, the
// empty filler, sequence, repeat, repeat-forever, spawn and time reversal.

#include <cstdint>
#include <vector>

#include "2d/Action.h"

namespace sg {

// Durations of 0 become this, so that progress can always be computed.
inline constexpr float kActionMinDuration = 1.1920929e-7f;

class ActionInterval : public FiniteTimeAction {
public:
    // Duration d (exactly 0 becomes the minimum; a negative one is kept); always true.
    bool initWithDuration(float d);

    bool isFinished() const override;
    void startWithTarget(Node* target) override;
    // Turns the elapsed time into a progress in 0..1 and applies it. The first step after a
    // start drops its time unless advanceOnFirstTick is set.
    void advanceBy(float dt) override;

    float getElapsed() const { return elapsed; }

    // When set, the first step after a start counts its time like any later one.
    bool advanceOnFirstTick = false;

protected:
    float elapsed = 0.0f;
    bool firstTickPending = true;
};

// Does nothing, takes no time and is always finished; pads a single action into a pair.
class ExtraAction : public FiniteTimeAction {
public:
    static ExtraAction* make();

    ExtraAction* cloneAction() const override;
    ExtraAction* makeReverse() const override;
    bool isFinished() const override;
    void advanceBy(float dt) override;
    void applyProgress(float t) override;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* make(float d);

    DelayTime* cloneAction() const override;
    DelayTime* makeReverse() const override;
    void applyProgress(float t) override;
};

// Runs one action, then another.
class Sequence : public ActionInterval {
public:
    // Null when first is null; a null second pairs first with an ExtraAction.
    static Sequence* make(FiniteTimeAction* first, FiniteTimeAction* second);
    // Folded from the left: ((a, b), c), ... The list ends at its first null; an empty list
    // gives null and a single action is paired with an ExtraAction.
    static Sequence* make(const std::vector<FiniteTimeAction*>& actions);
    template <class... More>
    static Sequence* make(FiniteTimeAction* a, FiniteTimeAction* b, FiniteTimeAction* c, More... more) {
        return make(std::vector<FiniteTimeAction*>{a, b, c, static_cast<FiniteTimeAction*>(more)...});
    }

    ~Sequence() override;

    Sequence* cloneAction() const override;
    Sequence* makeReverse() const override;
    void startWithTarget(Node* target) override;
    void stopAction() override;
    void applyProgress(float t) override;

    FiniteTimeAction* getFirst() const { return first; }
    FiniteTimeAction* getSecond() const { return second; }

private:
    FiniteTimeAction* first = nullptr;
    FiniteTimeAction* second = nullptr;
    float split = 0.0f;
    int32_t last = -1;
};

// Runs an action a number of times.
class Repeat : public ActionInterval {
public:
    // The inner action must not be null. An instant inner action runs exactly times times.
    static Repeat* make(FiniteTimeAction* inner, uint32_t times);

    ~Repeat() override;

    Repeat* cloneAction() const override;
    Repeat* makeReverse() const override;
    bool isFinished() const override;
    void startWithTarget(Node* target) override;
    void stopAction() override;
    void applyProgress(float t) override;

    uint32_t getTimes() const { return times; }
    FiniteTimeAction* getInnerAction() const { return innerAction; }

private:
    uint32_t times = 0;
    uint32_t total = 0;
    float nextSplit = 0.0f;
    bool innerIsInstant = false;
    FiniteTimeAction* innerAction = nullptr;
};

// Restarts an interval action each time it ends; never finishes. Only runs when stepped by the
// action manager (or a Speed), not inside other compositions.
class RepeatForever : public ActionInterval {
public:
    // The inner action must not be null.
    static RepeatForever* make(ActionInterval* inner);

    ~RepeatForever() override;

    RepeatForever* cloneAction() const override;
    RepeatForever* makeReverse() const override;
    bool isFinished() const override;
    void startWithTarget(Node* target) override;
    void advanceBy(float dt) override;

    ActionInterval* getInnerAction() const { return innerAction; }

private:
    ActionInterval* innerAction = nullptr;
};

// Runs two actions side by side; the shorter one is padded with a wait.
class Spawn : public ActionInterval {
public:
    static Spawn* make(FiniteTimeAction* one, FiniteTimeAction* two);
    static Spawn* make(const std::vector<FiniteTimeAction*>& actions);
    template <class... More>
    static Spawn* make(FiniteTimeAction* a, FiniteTimeAction* b, FiniteTimeAction* c, More... more) {
        return make(std::vector<FiniteTimeAction*>{a, b, c, static_cast<FiniteTimeAction*>(more)...});
    }

    ~Spawn() override;

    Spawn* cloneAction() const override;
    Spawn* makeReverse() const override;
    void startWithTarget(Node* target) override;
    void stopAction() override;
    void applyProgress(float t) override;

    FiniteTimeAction* getOne() const { return one; }
    FiniteTimeAction* getTwo() const { return two; }

private:
    FiniteTimeAction* one = nullptr;
    FiniteTimeAction* two = nullptr;
};

// Plays a copy of an action backwards.
class ReverseTime : public ActionInterval {
public:
    // Keeps a clone of the action; null when the action is null or cannot be cloned.
    static ReverseTime* make(FiniteTimeAction* action);

    ~ReverseTime() override;

    ReverseTime* cloneAction() const override;
    FiniteTimeAction* makeReverse() const override;
    void startWithTarget(Node* target) override;
    void stopAction() override;
    void applyProgress(float t) override;

    FiniteTimeAction* getOther() const { return other; }

private:
    FiniteTimeAction* other = nullptr;
};

}  // namespace sg
