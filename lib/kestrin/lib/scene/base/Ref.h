#pragma once
// Intrusive reference counting shared by every scene object, and the release pools that
// hand unowned objects a life until the end of the current frame.

#include <cstdint>
#include <string>
#include <vector>

namespace sg {

class Ref {
public:
    virtual ~Ref();

    // Adds one owner.
    void retain();
    // Drops one owner; the last one destroys the object before this returns.
    void release();
    // Hands the object to the top release pool; the count is unchanged.
    Ref* autorelease();

    uint32_t getRetainCount() const { return retainCount_; }
    int32_t getObjectId() const { return objectId_; }

protected:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

private:
    uint32_t retainCount_ = 1;
    int32_t objectId_ = 0;
};

// Objects released once at the next drain, in the order they were added.
class ReleasePool {
public:
    // Pushes itself onto the process-wide stack.
    explicit ReleasePool(std::string name);
    // Drains, then pops itself off the stack.
    ~ReleasePool();
    ReleasePool(const ReleasePool&) = delete;
    ReleasePool& operator=(const ReleasePool&) = delete;

    void add(Ref* object);
    // Releases every pooled object once; objects pooled meanwhile wait for the next drain.
    void drain();

    const std::string& getName() const { return name_; }
    std::size_t size() const { return objects_.size(); }
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> objects_;
    std::string name_;
};

// The process-wide stack of release pools; the last pool is the top.
class ReleasePoolStack {
public:
    // Created on first use together with the first pool, "sg autorelease pool".
    static ReleasePoolStack* getInstance();
    // Deletes every pool (each drains) and the stack; a later getInstance starts afresh.
    static void shutdown();

    ReleasePool* topPool() const { return pools_.back(); }
    void push(ReleasePool* pool);
    // Removes the top entry (used by the pool's destructor).
    void pop();
    std::size_t depth() const { return pools_.size(); }

private:
    ReleasePoolStack();
    ~ReleasePoolStack() = default;

    std::vector<ReleasePool*> pools_;
};

}  // namespace sg
