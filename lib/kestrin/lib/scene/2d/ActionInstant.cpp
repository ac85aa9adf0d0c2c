#include "2d/ActionInstant.h"

#include <new>

#include "2d/Node.h"

namespace sg {

namespace {

template <class T>
T* autoreleased(T* action) {
    if (action) action->autorelease();
    return action;
}

}  // namespace

bool ActionInstant::isFinished() const { return true; }
void ActionInstant::advanceBy(float) { applyProgress(1.0f); }
void ActionInstant::applyProgress(float) {}

// ---- visibility

Show* Show::make() { return autoreleased(new (std::nothrow) Show()); }
Show* Show::cloneAction() const { return make(); }
ActionInstant* Show::makeReverse() const { return Hide::make(); }
void Show::applyProgress(float) {
    if (target) target->setVisible(true);
}

Hide* Hide::make() { return autoreleased(new (std::nothrow) Hide()); }
Hide* Hide::cloneAction() const { return make(); }
ActionInstant* Hide::makeReverse() const { return Show::make(); }
void Hide::applyProgress(float) {
    if (target) target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::make() { return autoreleased(new (std::nothrow) ToggleVisibility()); }
ToggleVisibility* ToggleVisibility::cloneAction() const { return make(); }
ToggleVisibility* ToggleVisibility::makeReverse() const { return make(); }
void ToggleVisibility::applyProgress(float) {
    if (target) target->setVisible(!target->isVisible());
}

// ---- RemoveSelf

RemoveSelf* RemoveSelf::make(bool cleanup) {
    auto* action = new (std::nothrow) RemoveSelf();
    if (action) action->cleanup = cleanup;
    return autoreleased(action);
}
RemoveSelf* RemoveSelf::cloneAction() const { return make(cleanup); }
RemoveSelf* RemoveSelf::makeReverse() const { return make(cleanup); }
void RemoveSelf::applyProgress(float) {
    if (target) target->detachFromParentWithCleanup(cleanup);
}

// ---- Place

Place* Place::make(const Vec2& position) {
    auto* action = new (std::nothrow) Place();
    if (action) action->position = position;
    return autoreleased(action);
}
Place* Place::cloneAction() const { return make(position); }
Place* Place::makeReverse() const { return cloneAction(); }
void Place::applyProgress(float) {
    if (target) target->setPositionFromVec2(position);
}

// ---- CallFunc

CallFunc* CallFunc::make(const std::function<void()>& callback) {
    auto* action = new (std::nothrow) CallFunc();
    if (action) action->callback = callback;
    return autoreleased(action);
}
CallFunc* CallFunc::cloneAction() const { return make(callback); }
CallFunc* CallFunc::makeReverse() const { return cloneAction(); }
void CallFunc::applyProgress(float) {
    if (target) runCallback();
}
void CallFunc::runCallback() {
    if (callback) callback();
}

}  // namespace sg
