#pragma once
// Notes the open bribe screen follows: the one bribe step whose controls stay enabled, and the
// premium-only mode that disables the controls of every step cell.

#include <string>

namespace Vrn {

struct SetValidBribe {
    std::string stepId;
};

struct ForceBribePremiumNote {};

}  // namespace Vrn
