#pragma once
// A behaviour that walks a 3D actor through a chain of named locators of a building, leg by
// leg, by the root motion of the animation it plays, keeping the building movement record's
// reached locator current. It holds the record weakly: once the record is gone it sets up no
// further leg and runs until its owner ends it. It does not own its actor.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "RootMotionLeg.h"
#include "deco/AnimatorInterface.h"
#include "deco/Behavior.h"

namespace Vrn {

class Actor3D;
struct BuildingMovementInfo;

class BuildingTravelBehavior : public Behavior, public AnimatorInterface {
public:
    // Starts at the first list entry equal to the record's reached locator; without one, or
    // without a building, there is nothing to walk and it finishes at its first update.
    BuildingTravelBehavior(int type, const std::string& name, Actor3D* actor,
                           const std::shared_ptr<BuildingMovementInfo>& route, std::vector<std::string> locatorNames);
    ~BuildingTravelBehavior() override;

    // Finished once the walk stands at the last locator (at once for fewer than two).
    int update(double dt) override;

    // Root motion: a step (sideways, forward) in tile units, a yaw change; the rest yaw is unused.
    void moveBy(const sg::Vec2& delta) override;
    void rotateBy(double radians) override;
    void setStartYaw(double radians) override;

    // The locator the current leg starts from, as an index into the list.
    std::size_t index() const { return m_index; }
    const RootMotionLeg& leg() const { return m_leg; }
    const std::vector<std::string>& locatorNames() const { return m_locatorNames; }

private:
    // A leg remains from the index to the next locator.
    bool hasLeg() const;
    void setupLeg();

    Actor3D* m_actor3D;
    std::weak_ptr<BuildingMovementInfo> m_route;
    std::vector<std::string> m_locatorNames;
    std::size_t m_index = 0;
    // From the locator at the index to the next one.
    RootMotionLeg m_leg;
};

}  // namespace Vrn
