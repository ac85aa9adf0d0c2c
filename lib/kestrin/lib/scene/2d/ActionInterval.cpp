#include "2d/ActionInterval.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "2d/ActionInstant.h"

namespace sg {

namespace {

FiniteTimeAction* cloneOf(const FiniteTimeAction* action) {
    return static_cast<FiniteTimeAction*>(action->cloneAction());
}

FiniteTimeAction* reverseOf(const FiniteTimeAction* action) {
    return static_cast<FiniteTimeAction*>(action->makeReverse());
}

template <class T>
T* autoreleased(T* action) {
    if (action) action->autorelease();
    return action;
}

}  // namespace

// ---- ActionInterval

bool ActionInterval::initWithDuration(float d) {
    duration = d == 0.0f ? kActionMinDuration : d;
    elapsed = 0.0f;
    firstTickPending = true;
    return true;
}

bool ActionInterval::isFinished() const { return elapsed >= duration; }

void ActionInterval::startWithTarget(Node* node) {
    FiniteTimeAction::startWithTarget(node);
    elapsed = 0.0f;
    firstTickPending = true;
}

void ActionInterval::advanceBy(float dt) {
    if (firstTickPending && !advanceOnFirstTick) {
        firstTickPending = false;
        elapsed = 0.0f;
    } else {
        elapsed += dt;
    }
    float progress = elapsed / std::max(duration, kActionMinDuration);
    if (progress >= 1.0f || std::isnan(progress))
        progress = 1.0f;
    else if (progress <= 0.0f)
        progress = 0.0f;
    applyProgress(progress);
}

// ---- ExtraAction

ExtraAction* ExtraAction::make() { return autoreleased(new (std::nothrow) ExtraAction()); }
ExtraAction* ExtraAction::cloneAction() const { return make(); }
ExtraAction* ExtraAction::makeReverse() const { return make(); }
bool ExtraAction::isFinished() const { return true; }
void ExtraAction::advanceBy(float) {}
void ExtraAction::applyProgress(float) {}

// ---- DelayTime

DelayTime* DelayTime::make(float d) {
    auto* action = new (std::nothrow) DelayTime();
    if (!action) return nullptr;
    action->initWithDuration(d);
    return autoreleased(action);
}

DelayTime* DelayTime::cloneAction() const { return make(duration); }
DelayTime* DelayTime::makeReverse() const { return make(duration); }
void DelayTime::applyProgress(float) {}

// ---- Sequence

Sequence* Sequence::make(FiniteTimeAction* a, FiniteTimeAction* b) {
    if (!a) return nullptr;
    if (!b) {
        b = ExtraAction::make();
        if (!b) return nullptr;
    }
    auto* action = new (std::nothrow) Sequence();
    if (!action) return nullptr;
    action->initWithDuration(a->getDuration() + b->getDuration());
    a->retain();
    b->retain();
    action->first = a;
    action->second = b;
    return autoreleased(action);
}

Sequence* Sequence::make(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty() || !actions[0]) return nullptr;
    if (actions.size() == 1 || !actions[1]) return make(actions[0], nullptr);
    Sequence* folded = make(actions[0], actions[1]);
    for (std::size_t i = 2; folded && i < actions.size() && actions[i]; ++i) folded = make(folded, actions[i]);
    return folded;
}

Sequence::~Sequence() {
    if (first) first->release();
    if (second) second->release();
}

Sequence* Sequence::cloneAction() const {
    FiniteTimeAction* a = cloneOf(first);
    FiniteTimeAction* b = cloneOf(second);
    return a && b ? make(a, b) : nullptr;
}

Sequence* Sequence::makeReverse() const {
    FiniteTimeAction* b = reverseOf(second);
    FiniteTimeAction* a = reverseOf(first);
    return a && b ? make(b, a) : nullptr;
}

void Sequence::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    split = first->getDuration() / duration;
    last = -1;
}

void Sequence::stopAction() {
    if (last == 0)
        first->stopAction();
    else if (last == 1)
        second->stopAction();
    ActionInterval::stopAction();
}

void Sequence::applyProgress(float t) {
    int32_t found;
    float localT;
    if (t < split) {
        found = 0;
        localT = split != 0.0f ? t / split : 1.0f;
        if (last == 1) {
            second->applyProgress(0.0f);
            second->stopAction();
        }
    } else {
        found = 1;
        localT = split == 1.0f ? 1.0f : (t - split) / (1.0f - split);
        if (last == -1) {
            first->startWithTarget(target);
            first->applyProgress(1.0f);
            first->stopAction();
        } else if (last == 0) {
            first->applyProgress(1.0f);
            first->stopAction();
        }
    }
    FiniteTimeAction* action = found == 0 ? first : second;
    if (found == last && action->isFinished()) return;
    if (found != last) action->startWithTarget(target);
    action->applyProgress(localT);
    last = found;
}

// ---- Repeat

Repeat* Repeat::make(FiniteTimeAction* inner, uint32_t times) {
    if (!inner) return nullptr;
    auto* action = new (std::nothrow) Repeat();
    if (!action) return nullptr;
    action->initWithDuration(inner->getDuration() * static_cast<float>(times));
    action->times = times;
    action->total = 0;
    inner->retain();
    action->innerAction = inner;
    action->innerIsInstant = dynamic_cast<ActionInstant*>(inner) != nullptr;
    return autoreleased(action);
}

Repeat::~Repeat() {
    if (innerAction) innerAction->release();
}

Repeat* Repeat::cloneAction() const {
    FiniteTimeAction* inner = cloneOf(innerAction);
    return inner ? make(inner, times) : nullptr;
}

Repeat* Repeat::makeReverse() const {
    FiniteTimeAction* inner = reverseOf(innerAction);
    return inner ? make(inner, times) : nullptr;
}

bool Repeat::isFinished() const { return total == times; }

void Repeat::startWithTarget(Node* node) {
    total = 0;
    nextSplit = innerAction->getDuration() / duration;
    ActionInterval::startWithTarget(node);
    innerAction->startWithTarget(node);
}

void Repeat::stopAction() {
    innerAction->stopAction();
    ActionInterval::stopAction();
}

void Repeat::applyProgress(float t) {
    if (t < nextSplit) {
        innerAction->applyProgress(std::fmod(static_cast<float>(times) * t, 1.0f));
        return;
    }
    const float runShare = innerAction->getDuration() / duration;
    while (t > nextSplit && total < times) {
        innerAction->applyProgress(1.0f);
        ++total;
        innerAction->stopAction();
        innerAction->startWithTarget(target);
        nextSplit = runShare * static_cast<float>(total + 1);
    }
    if (t >= 1.0f && total < times) ++total;
    if (innerIsInstant) return;
    if (total == times) {
        innerAction->applyProgress(1.0f);
        innerAction->stopAction();
    } else {
        innerAction->applyProgress(t - (nextSplit - runShare));
    }
}

// ---- RepeatForever

RepeatForever* RepeatForever::make(ActionInterval* inner) {
    if (!inner) return nullptr;
    auto* action = new (std::nothrow) RepeatForever();
    if (!action) return nullptr;
    inner->retain();
    action->innerAction = inner;
    return autoreleased(action);
}

RepeatForever::~RepeatForever() {
    if (innerAction) innerAction->release();
}

RepeatForever* RepeatForever::cloneAction() const {
    auto* inner = static_cast<ActionInterval*>(innerAction->cloneAction());
    return inner ? make(inner) : nullptr;
}

RepeatForever* RepeatForever::makeReverse() const {
    auto* inner = static_cast<ActionInterval*>(innerAction->makeReverse());
    return inner ? make(inner) : nullptr;
}

bool RepeatForever::isFinished() const { return false; }

void RepeatForever::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    innerAction->startWithTarget(node);
}

void RepeatForever::advanceBy(float dt) {
    innerAction->advanceBy(dt);
    if (!innerAction->isFinished()) return;
    const float innerDuration = innerAction->getDuration();
    float overshoot = innerAction->getElapsed() - innerDuration;
    if (overshoot > innerDuration) overshoot = std::fmod(overshoot, innerDuration);
    innerAction->startWithTarget(target);
    innerAction->advanceBy(0.0f);
    innerAction->advanceBy(overshoot);
}

// ---- Spawn

Spawn* Spawn::make(FiniteTimeAction* a, FiniteTimeAction* b) {
    if (!a) return nullptr;
    if (!b) {
        b = ExtraAction::make();
        if (!b) return nullptr;
    }
    const float d1 = a->getDuration();
    const float d2 = b->getDuration();
    if (d1 > d2)
        b = Sequence::make(b, DelayTime::make(d1 - d2));
    else if (d2 > d1)
        a = Sequence::make(a, DelayTime::make(d2 - d1));
    if (!a || !b) return nullptr;
    auto* action = new (std::nothrow) Spawn();
    if (!action) return nullptr;
    action->initWithDuration(std::max(d1, d2));
    a->retain();
    b->retain();
    action->one = a;
    action->two = b;
    return autoreleased(action);
}

Spawn* Spawn::make(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty() || !actions[0]) return nullptr;
    if (actions.size() == 1 || !actions[1]) return make(actions[0], nullptr);
    Spawn* folded = make(actions[0], actions[1]);
    for (std::size_t i = 2; folded && i < actions.size() && actions[i]; ++i) folded = make(folded, actions[i]);
    return folded;
}

Spawn::~Spawn() {
    if (one) one->release();
    if (two) two->release();
}

Spawn* Spawn::cloneAction() const {
    FiniteTimeAction* a = cloneOf(one);
    FiniteTimeAction* b = cloneOf(two);
    return a && b ? make(a, b) : nullptr;
}

Spawn* Spawn::makeReverse() const {
    FiniteTimeAction* a = reverseOf(one);
    FiniteTimeAction* b = reverseOf(two);
    return a && b ? make(a, b) : nullptr;
}

void Spawn::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    one->startWithTarget(node);
    two->startWithTarget(node);
}

void Spawn::stopAction() {
    one->stopAction();
    two->stopAction();
    ActionInterval::stopAction();
}

void Spawn::applyProgress(float t) {
    if (one) one->applyProgress(t);
    if (two) two->applyProgress(t);
}

// ---- ReverseTime

ReverseTime* ReverseTime::make(FiniteTimeAction* action) {
    if (!action) return nullptr;
    FiniteTimeAction* copy = cloneOf(action);
    if (!copy) return nullptr;
    auto* reversed = new (std::nothrow) ReverseTime();
    if (!reversed) return nullptr;
    reversed->initWithDuration(action->getDuration());
    copy->retain();
    reversed->other = copy;
    return autoreleased(reversed);
}

ReverseTime::~ReverseTime() {
    if (other) other->release();
}

ReverseTime* ReverseTime::cloneAction() const { return make(other); }

FiniteTimeAction* ReverseTime::makeReverse() const { return cloneOf(other); }

void ReverseTime::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    other->startWithTarget(node);
}

void ReverseTime::stopAction() {
    other->stopAction();
    ActionInterval::stopAction();
}

void ReverseTime::applyProgress(float t) {
    if (other) other->applyProgress(1.0f - t);
}

}  // namespace sg
