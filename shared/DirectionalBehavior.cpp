#include "DirectionalBehavior.h"

#include <cmath>

namespace Vrn {

DirectionalBehavior::DirectionalBehavior(int type, const std::string& name, Actor* actor) : Behavior(type, name, actor)
{
}

DirectionalBehavior::~DirectionalBehavior() = default;

int DirectionalBehavior::directionIndex(float degrees)
{
    const double quotient = (360.0 - (double(degrees) - 45.0)) / 90.0;
    // The quotient is truncated toward zero: anything below 1 (negative or not a number) is 0.
    if (!(quotient >= 1.0)) return 0;
    return int(std::fmod(std::floor(quotient), 4.0));
}

}  // namespace Vrn
