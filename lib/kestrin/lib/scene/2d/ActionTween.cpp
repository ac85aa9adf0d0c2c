#include "2d/ActionTween.h"

#include <new>

#include "2d/Node.h"

namespace sg {

ActionTween* ActionTween::make(float d, float from, float to, const std::string& key) {
    auto* action = new (std::nothrow) ActionTween();
    if (!action) return nullptr;
    action->initWithDuration(d);
    action->key = key;
    action->from = from;
    action->to = to;
    action->autorelease();
    return action;
}

ActionTween* ActionTween::cloneAction() const { return make(duration, from, to, key); }
ActionTween* ActionTween::makeReverse() const { return make(duration, to, from, key); }

void ActionTween::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    delta = to - from;
}

void ActionTween::applyProgress(float t) {
    auto* delegate = dynamic_cast<ActionTweenDelegate*>(target);
    if (!delegate) return;
    const std::string copy = key;
    delegate->applyTweenValue(copy, to - (1.0f - t) * delta);
}

}  // namespace sg
