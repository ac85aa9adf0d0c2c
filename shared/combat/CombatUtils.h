#pragma once
// Presentation helpers of battles: converting arena ground points and directions to the 3D world,
// placing an actor at a formation placement, and how long 3D animations and character animation
// sequences run, so that the arena can time its steps.

#include "math/Vec2.h"
#include "math/Vec3.h"

namespace Vrn {
class Actor;
class Actor3D;
class Animation3DConfig;
class CharActionAnimSequence;
}  // namespace Vrn

namespace Vrn::Combat {

// A formation placement of an actor: ground point (x, z) at height y, and facing (x, z).
struct Placement {
    sg::Vec3 m_position;
    sg::Vec3 m_direction;
};

// World coordinates
// The world point (x, height, y), all three times the game's tile size.
sg::Vec3 toWorld(float x, float y, float height);
sg::Vec3 toWorld(const sg::Vec2& ground, float height);
// Degrees between the ground direction (x, 0, y) and the z axis, negative for x < 0; 90 for (0, 0).
float facingAngle(const sg::Vec2& direction);

// Actors
// Puts the actor on the placement's ground point and height, facing its direction.
void placeActor(Actor3D& actor, const Placement& placement);

// Durations in seconds; 0 for a model file or animation that cannot be found.
float animationDuration(const Animation3DConfig& animation);
// The sum of the sequence's animation and wait nodes, their animations mapped for the character
// when there is one.
float sequenceDuration(const CharActionAnimSequence& sequence, const Actor* character = nullptr);

}  // namespace Vrn::Combat
