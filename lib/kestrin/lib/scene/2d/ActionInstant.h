#pragma once
// Actions that do their whole effect in one step: show, hide, toggle, remove from the parent,
// place, call a function.

#include <functional>

#include "2d/Action.h"
#include "math/Vec2.h"

namespace sg {

// Finished at once; a step applies progress 1, whatever the time. Nothing happens at start.
class ActionInstant : public FiniteTimeAction {
public:
    bool isFinished() const override;
    void advanceBy(float dt) override;
    void applyProgress(float t) override;

protected:
    ActionInstant() = default;
};

class Show : public ActionInstant {
public:
    static Show* make();
    Show* cloneAction() const override;
    ActionInstant* makeReverse() const override;
    void applyProgress(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* make();
    Hide* cloneAction() const override;
    ActionInstant* makeReverse() const override;
    void applyProgress(float t) override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* make();
    ToggleVisibility* cloneAction() const override;
    ToggleVisibility* makeReverse() const override;
    void applyProgress(float t) override;
};

// Detaches the target from its parent, with or without clean-up.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* make(bool cleanup);
    RemoveSelf* cloneAction() const override;
    RemoveSelf* makeReverse() const override;
    void applyProgress(float t) override;

    bool isCleanup() const { return cleanup; }

private:
    bool cleanup = false;
};

class Place : public ActionInstant {
public:
    static Place* make(const Vec2& position);
    Place* cloneAction() const override;
    Place* makeReverse() const override;
    void applyProgress(float t) override;

private:
    Vec2 position;
};

class CallFunc : public ActionInstant {
public:
    // Keeps a copy of the callback; an empty one does nothing.
    static CallFunc* make(const std::function<void()>& callback);
    CallFunc* cloneAction() const override;
    CallFunc* makeReverse() const override;
    void applyProgress(float t) override;
    virtual void runCallback();

private:
    std::function<void()> callback;
};

}  // namespace sg
