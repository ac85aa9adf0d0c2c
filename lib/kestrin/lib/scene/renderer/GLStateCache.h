#pragma once
// GL state changes that skip calls when the cached state already matches.

#include <cstdint>

namespace sg::GLState {

// Stores a changed pair; (GL_ONE, GL_ZERO) disables blending, any other pair enables it.
void setBlend(uint32_t source, uint32_t destination);

// Forgets the cached state (a new GL context).
void invalidate();

}  // namespace sg::GLState
