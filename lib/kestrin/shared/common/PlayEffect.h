#pragma once
// Note asking the sound manager to play a named sound effect.

#include <string>

namespace Vrn {

struct PlayEffect {
    std::string m_name;
};

}  // namespace Vrn
