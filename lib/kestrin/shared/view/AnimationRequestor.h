#pragma once
// What wants a sprite-sheet animation from the animation pool: told when the sheet may play and
// when it has left the pool. The pool holds requestors weakly through a lifetime token.

#include <memory>
#include <string>

namespace Vrn {

class AnimationRequestor {
public:
    virtual void animationReady(const std::string& sheet) = 0;
    virtual void animationUnloaded(const std::string& sheet) = 0;

protected:
    ~AnimationRequestor() = default;
};

// The requestor's address and a weak reference to a token the requestor owns.
struct AnimationRequestorHandle {
    AnimationRequestor* requestor = nullptr;
    std::weak_ptr<void> token;

    bool expired() const { return token.expired(); }
    bool operator<(const AnimationRequestorHandle& other) const { return requestor < other.requestor; }
};

}  // namespace Vrn
