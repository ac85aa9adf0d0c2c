#pragma once
// A move that positions another node than the one running it: the running node keeps the moved
// node (not retained) alive while the move runs, as a parent does with its child.

#include "2d/ActionTransform.h"

namespace Vrn {

class MoveTargetTo : public sg::MoveTo {
public:
    // Autoreleased; fatal when the move cannot be set up.
    static MoveTargetTo* create(sg::Node* node, const sg::Vec2& position, float duration);

    // Starts on the moved node, whatever node runs the action.
    void startWithTarget(sg::Node* target) override;
    MoveTargetTo* cloneAction() const override;

private:
    MoveTargetTo() = default;

    sg::Node* m_moveTarget = nullptr;
    sg::Vec2 m_position;
};

}  // namespace Vrn
