#pragma once
// Notes a game actor posts for its sprite: its shadow or floor outline changed, or the loop of
// its current animation was set. Each carries the actor.

#include <cstdint>

namespace Vrn {

class ZOActor;

struct ShadowChangedNote {
    ZOActor* actor = nullptr;
};

struct OutlineFloorChangedNote {
    ZOActor* actor = nullptr;
};

struct UpdateCurAnimLoopNote {
    ZOActor* actor = nullptr;
    int32_t loop = 0;
};

}  // namespace Vrn
