#pragma once
// The root of the action classes: an object that changes one node (its target) over time, run
// by the action manager.

#include <cstdint>
#include <string>

#include "base/Clonable.h"
#include "base/Ref.h"

namespace sg {

class Node;

class Action : public Ref, public Clonable {
public:
    Action() = default;
    ~Action() override;

    // "<Action | Tag = %d", no closing bracket.
    virtual std::string getDescriptionText() const;
    // A new autoreleased action with the same settings, not running, tag -1.
    virtual Action* cloneAction() const;
    // A new autoreleased action that undoes this one; null when there is none.
    virtual Action* makeReverse() const;
    virtual bool isFinished() const;
    virtual void startWithTarget(Node* target);
    // Clears the target; the start target stays.
    virtual void stopAction();
    virtual void advanceBy(float dt);
    virtual void applyProgress(float t);

    // Answers with cloneAction.
    Clonable* makeCopy() const override;

    Node* getTarget() const { return target; }
    Node* getStartTarget() const { return startTarget; }
    int32_t getTag() const { return tag; }
    void setTag(int32_t value) { tag = value; }

protected:
    Node* startTarget = nullptr;
    Node* target = nullptr;
    int32_t tag = -1;
};

// An action with a known duration: the instant and the interval actions.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration; }
    void setDuration(float seconds) { duration = seconds; }

protected:
    float duration = 0.0f;
};

// Runs another action with its time scaled by a factor.
class Speed : public Action {
public:
    // The inner action must not be null.
    static Speed* make(Action* inner, float speed);

    ~Speed() override;

    Speed* cloneAction() const override;
    Speed* makeReverse() const override;
    bool isFinished() const override;
    void startWithTarget(Node* target) override;
    void stopAction() override;
    void advanceBy(float dt) override;

    float getSpeed() const { return speed; }
    void setSpeed(float factor) { speed = factor; }
    Action* getInnerAction() const { return innerAction; }

private:
    float speed = 0.0f;
    Action* innerAction = nullptr;
};

}  // namespace sg
