#pragma once
// An asynchronous chain: steps run strictly one after another, each told when to go on through a
// "done" callable it must call exactly once, at once or later. Every queued step holds a
// reference on the chain, so the chain lives until its last step has finished.

#include <deque>
#include <functional>

#include "base/Ref.h"
#include "common/scene_ptr.h"

namespace Vrn {

class AsyncChain : public sg::Ref {
public:
    using Done = std::function<void()>;
    using Step = std::function<void(Done done)>;

    // A new empty chain.
    static scene_ptr<AsyncChain> create();

    // Appends a step; when it is the only one queued it starts at once.
    void add(Step step);
    // Starts the step at the head of the queue, if any.
    void onAsyncComplete();

    std::size_t pendingSteps() const { return m_functions.size(); }

private:
    AsyncChain() = default;
    void finishHead();

    std::deque<Step> m_functions;
};

}  // namespace Vrn
