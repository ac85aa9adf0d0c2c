#pragma once
// The base of the behaviours that walk an actor along a route: a plain behaviour that adds the
// rule turning a bearing into one of the four facing directions. It owns nothing.

#include <string>

#include "deco/Behavior.h"

namespace Vrn {

class DirectionalBehavior : public Behavior {
public:
    DirectionalBehavior(int type, const std::string& name, Actor* actor);
    ~DirectionalBehavior() override;

    // Facing: 0 for (315, 45], 3 for (45, 135], 2 for (135, 225], 1 for (225, 315] degrees;
    // angles beyond one turn wrap the same way except that any angle above 405 gives 0.
    static int directionIndex(float degrees);
};

}  // namespace Vrn
