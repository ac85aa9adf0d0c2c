#pragma once
// Presentation helpers of battles: finding the combat camera and the player's combatants,
// converting arena ground points and directions to the 3D world, placing an actor at a formation
// placement, and how long 3D animations and character animation sequences run, so that the arena
// can time its steps. The camera manager and the combatant collection live in the game, which
// registers them here at start-up.

#include <cstdint>
#include <functional>
#include <string>

#include "math/Vec2.h"
#include "math/Vec3.h"

namespace sg {
class Camera;
}

namespace Vrn {
class Actor;
class Actor3D;
class Animation3DConfig;
class CharActionAnimSequence;
}  // namespace Vrn

namespace Vrn::Combat {

class RosterHero;

// A formation placement of an actor: ground point (x, z) at height y, and facing (x, z).
struct Placement {
    sg::Vec3 m_position;
    sg::Vec3 m_direction;
};

// Game services
// The camera manager's active camera of a camera flag, or null.
using CameraSource = std::function<sg::Camera*(int32_t flag)>;
// The player's combatant of an id: the owned one, else a not-yet-owned entry made on demand.
using CombatantSource = std::function<RosterHero&(const std::string& combatantId)>;
void setCameraSource(CameraSource source);
void setCombatantSource(CombatantSource source);

// The camera of flag 2; fails with "Missing combat camera." when there is none.
sg::Camera* getCombatCamera();
// The player's combatant of the id; fails when no collection is registered.
RosterHero& getCombatant(const std::string& combatantId);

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
