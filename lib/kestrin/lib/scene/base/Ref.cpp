#include "base/Ref.h"

#include <utility>

namespace sg {

namespace {
int32_t g_lastObjectId = 0;
ReleasePoolStack* g_poolStack = nullptr;
}  // namespace

Ref::Ref() : objectId_(++g_lastObjectId) {}

Ref::~Ref() = default;

void Ref::retain() { ++retainCount_; }

void Ref::release() {
    --retainCount_;
    if (retainCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    ReleasePoolStack::getInstance()->topPool()->add(this);
    return this;
}

ReleasePool::ReleasePool(std::string name) : name_(std::move(name)) {
    objects_.reserve(150);
    ReleasePoolStack::getInstance()->push(this);
}

ReleasePool::~ReleasePool() {
    drain();
    if (g_poolStack) g_poolStack->pop();
}

void ReleasePool::add(Ref* object) { objects_.push_back(object); }

bool ReleasePool::contains(const Ref* object) const {
    for (const Ref* o : objects_)
        if (o == object) return true;
    return false;
}

void ReleasePool::drain() {
    std::vector<Ref*> pending;
    pending.swap(objects_);
    for (Ref* object : pending) object->release();
}

ReleasePoolStack* ReleasePoolStack::getInstance() {
    if (!g_poolStack) {
        g_poolStack = new ReleasePoolStack();
        new ReleasePool("sg autorelease pool");  // pushes itself; the stack owns it
    }
    return g_poolStack;
}

ReleasePoolStack::ReleasePoolStack() { pools_.reserve(10); }

void ReleasePoolStack::push(ReleasePool* pool) { pools_.push_back(pool); }

void ReleasePoolStack::pop() {
    if (!pools_.empty()) pools_.pop_back();
}

void ReleasePoolStack::shutdown() {
    if (!g_poolStack) return;
    while (!g_poolStack->pools_.empty()) delete g_poolStack->pools_.back();
    delete g_poolStack;
    g_poolStack = nullptr;
}

}  // namespace sg
