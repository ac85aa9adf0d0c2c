#pragma once
// Notes about a game actor that its sprite follows besides the actor's own (ZOActorNotes.h): a
// skin change, a fade-in, the rim glow and the trailing bounds window. Each carries the actor
// first, the field the sprite's sender filter reads.

#include <cstdint>

namespace Vrn {

class ZOActor;

// The actor's skin or override skin changed.
struct CharacterSkinChanged {
    ZOActor* actor = nullptr;
};

// Fade the actor's sprite in from nothing.
struct FadeInNote {
    ZOActor* actor = nullptr;
};

// Rim glow on (the glow shader) or off (the plain rim).
struct CharacterGlowChangedNote {
    ZOActor* actor = nullptr;
    bool glow = false;
};

// The sprite's current bounds trail the moving model by up to the window; 0 ends the trailing.
struct SetTrailingAABBNote {
    ZOActor* actor = nullptr;
    int64_t window = 0;
};

}  // namespace Vrn
