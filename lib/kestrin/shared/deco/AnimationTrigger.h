#pragma once
// Posted by an animator when one of its clip's timed triggers fires.

#include <cstdint>
#include <optional>
#include <string>

namespace Vrn {

class Animator;

struct AnimationTrigger {
    Animator* m_animator = nullptr;
    std::string id;
    std::string param;
    std::optional<int32_t> value;
};

}  // namespace Vrn
