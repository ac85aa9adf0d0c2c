#pragma once
// The scene engine's release pool, drained after each input of the targets that read through it.

#include "base/Ref.h"

namespace Vrn::Fuzz {

// Releases what the scene engine autoreleased while one input was read.
inline void drainReleasePool()
{
    sg::ReleasePoolStack::getInstance()->topPool()->drain();
}

}  // namespace Vrn::Fuzz
