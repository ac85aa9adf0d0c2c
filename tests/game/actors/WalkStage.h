#pragma once
// The stage of the walking tests: a campus whose floor plan and walk graph cover a small ground
// area (every tile inside its districts), an actor standing in it idle, a frame step that hands
// a root-motion step to the current behaviour before updating it as the animator would, and a
// listener that passes the campus's placeable notices on to the actor.

#include <memory>
#include <string>

#include "Campus.h"
#include "ZOFloorPlan.h"
#include "deco/Actor3D.h"
#include "deco/AnimatorInterface.h"
#include "deco/Placeable.h"
#include "deco/PlaceableListener.h"
#include "deco/ai/SimpleAnimationBehavior.h"

namespace ActorsTest {

// A w x h campus of ground at cost 2, all of it inside its districts.
struct WalkCampus : Vrn::Campus {
    WalkCampus(int w, int h) : Vrn::Campus(nullptr)
    {
        floorPlan().addSquares(0, 0, w, h, 0);
        Vrn::ZOGraph& graph = pathfinder().graph();
        graph.build(sg::Vec2(0.0f, 0.0f), sg::Vec2(float(w), float(h)));
        Vrn::Placeable ground;
        ground.setPositionAndFootprint(sg::Vec2(0.0f, 0.0f), sg::Size(float(w), float(h)));
        ground.setTraversalCost(2.0f);
        graph.applyFootprint(ground);
    }
    bool isInUnlockedDistrict(const sg::Vec2&) const override { return true; }
    bool isInEventArea(const sg::Vec2&) const override { return false; }
};

// Passes the space's placeable notices to the actor, as a character on a campus hears them.
struct ActorListener : Vrn::PlaceableListener {
    explicit ActorListener(Vrn::Actor& actor) : actor(actor) {}
    void onPlaceableAdded(Vrn::Placeable* p) override { actor.onPlaceableAdded(p); }
    void onPlaceableMoved(Vrn::Placeable* p, const sg::Vec2& at, float angle) override
    {
        actor.onPlaceableMoved(p, at, angle);
    }
    void onPlaceableRemoved(Vrn::Placeable* p) override { actor.onPlaceableRemoved(p); }
    Vrn::Actor& actor;
};

// An actor at the point, idle under "idle".
inline std::shared_ptr<Vrn::Actor3D> idleActor(const sg::Vec2& at)
{
    auto actor = std::make_shared<Vrn::Actor3D>("hero", at);
    actor->setDefaultBehavior(std::make_shared<Vrn::SimpleAnimationBehavior>(1, "idle", actor.get(), "idle", 0));
    return actor;
}

// One frame: the root step (sideways, forward) reaches the current behaviour, then the actor
// updates it.
inline void frame(Vrn::Actor3D& actor, double dt, const sg::Vec2& step)
{
    if (auto* receiver = dynamic_cast<Vrn::AnimatorInterface*>(actor.getCurrentBehavior().get()))
        receiver->moveBy(step);
    actor.passTime(dt);
}

}  // namespace ActorsTest
