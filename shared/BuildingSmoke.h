#pragma once
// The smoke puff that covers a building when it is revealed, upgraded or removed: a ground puff
// and a sphere, two texture-animated models hung under the building sprite's parent, placed at
// the building's far corner and scaled to its footprint. Each removes itself when its animation
// ends; the sphere's end runs the completion. The models own themselves (their parent holds
// them); the completion is the caller's, bound by it to whatever lifetime it needs.

#include <functional>

#include "math/Vec3.h"

namespace sg {
class Node;
}

namespace Vrn {

class Building;
class Model3D;

class BuildingSmoke {
public:
    // Records of the two puffs ("TexAnimMesh") and the names of their effects.
    static constexpr const char* kGroundRecord = "buildingSmokeGround";
    static constexpr const char* kSphereRecord = "buildingSmokeSphere";
    static constexpr const char* kGroundEffect = "smokeGround";
    static constexpr const char* kSphereEffect = "smokeSphere";

    // Starts both puffs under the parent for the building. A puff whose record is missing is
    // left out (the completion then runs at once when it is the sphere's).
    static void play(Building& building, sg::Node* parent, std::function<void()> completion);

    // Placement: the uniform scale s = (w + h) · 0.1 of a footprint, and the two offsets from
    // the base point.
    static float scaleFor(float width, float height);
    static const sg::Vec3 kGroundOffset;
    static const sg::Vec3 kSphereOffset;
    static constexpr float kSphereHeightFactor = 1.6f;
    static constexpr float kSphereYaw = -45.0f;

private:
    static Model3D* startPuff(const char* record, const char* effect, sg::Node* parent, std::function<void()> completion);
};

}  // namespace Vrn
