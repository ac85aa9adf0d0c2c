#pragma once
// A friend hidden in a garrison, guarding it as a goon squatter. Its garrison defence comes with
// garrisons; this form is told apart from other squatters by its class.

#include <memory>

#include "GoonSquatter.h"

namespace Vrn {

class HiddenBFF : public GoonSquatter {
public:
    explicit HiddenBFF(std::shared_ptr<ZOActorInfo> info) : GoonSquatter(std::move(info)) {}
};

}  // namespace Vrn
