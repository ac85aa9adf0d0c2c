#include "2d/Action.h"

#include <new>

#include "base/Logging.h"

namespace sg {

Action::~Action() = default;

std::string Action::getDescriptionText() const { return formatString("<Action | Tag = %d", tag); }

Action* Action::cloneAction() const { return nullptr; }
Action* Action::makeReverse() const { return nullptr; }
bool Action::isFinished() const { return true; }

void Action::startWithTarget(Node* node) {
    startTarget = node;
    target = node;
}

void Action::stopAction() { target = nullptr; }
void Action::advanceBy(float) {}
void Action::applyProgress(float) {}

Clonable* Action::makeCopy() const {
    Action* copy = cloneAction();
    return copy ? static_cast<Clonable*>(copy) : nullptr;
}

// ---- Speed

Speed* Speed::make(Action* inner, float speed) {
    if (!inner) return nullptr;
    auto* action = new (std::nothrow) Speed();
    if (!action) return nullptr;
    inner->retain();
    action->innerAction = inner;
    action->speed = speed;
    action->autorelease();
    return action;
}

Speed::~Speed() {
    if (innerAction) innerAction->release();
}

Speed* Speed::cloneAction() const {
    Action* inner = innerAction->cloneAction();
    return inner ? make(inner, speed) : nullptr;
}

Speed* Speed::makeReverse() const {
    Action* inner = innerAction->makeReverse();
    return inner ? make(inner, speed) : nullptr;
}

bool Speed::isFinished() const { return innerAction->isFinished(); }

void Speed::startWithTarget(Node* node) {
    Action::startWithTarget(node);
    innerAction->startWithTarget(node);
}

void Speed::stopAction() {
    innerAction->stopAction();
    Action::stopAction();
}

void Speed::advanceBy(float dt) { innerAction->advanceBy(dt * speed); }

}  // namespace sg
