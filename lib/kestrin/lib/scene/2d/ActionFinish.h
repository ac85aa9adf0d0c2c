#pragma once

namespace sg {

// Sets a freshly made interval action's duration and hands it to the autorelease pool.
template <class T>
T* finishIntervalAction(T* action, float duration) {
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

}  // namespace sg
