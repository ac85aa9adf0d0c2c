#pragma once
// A parallax node tied to a play space: the base of the nodes that decorate a space. The space
// is not owned; the node owns the lifetime token its callbacks are bound to.

#include "2d/ParallaxNode.h"
#include "common/Lifetime.h"

namespace Vrn {

class Space;

class SpaceDecoNode : public sg::ParallaxNode {
public:
    ~SpaceDecoNode() override;

    // The space: stores it; true.
    virtual bool setSpace(Space* space);
    Space* getSpace() const { return m_space; }
    // Hooks for subclasses; empty.
    virtual void extensionHook1() {}
    virtual void extensionHook2() {}

    const Lifetime& lifetime() const { return m_lifetime; }

protected:
    SpaceDecoNode() = default;

    Space* m_space = nullptr;
    Lifetime m_lifetime;
};

}  // namespace Vrn
