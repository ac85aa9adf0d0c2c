#pragma once
// A behaviour that walks an actor along a route of campus tile points: it turns the route into a
// sequence of straight moves, one per leg, runs that sequence while current and hands the
// animator's root motion to the running leg. On every placeable added, moved or removed on the
// campus it keeps a route that is still clear and otherwise plans a new one from where the actor
// stands (the straight line when the pathfinder finds none). Its name is the animation shown
// for the whole walk. It owns its route and its sequence; it does not own its actor or campus.
// The formation, synchronised-travel and flocking behaviours derive from it.

#include <memory>
#include <string>
#include <vector>

#include "DirectionalBehavior.h"
#include "deco/AnimatorInterface.h"
#include "math/Vec2.h"

namespace Vrn {

class Actor3D;
class BehaviorSequence;
class Campus;
class Space;
class TravelBehavior;

// Posted when a travel behaviour is made, for a view of the route.
struct UpdatePathViz {
    Campus* campus = nullptr;
    TravelBehavior* behavior = nullptr;
};

class TravelBehavior : public DirectionalBehavior, public AnimatorInterface {
public:
    using Route = std::vector<sg::Vec2>;

    // The space must be a campus (fatal otherwise); the route is copied and UpdatePathViz posted.
    // The loop and continue flags go to the inner sequence (0 and 0: one pass, stop on failure).
    TravelBehavior(int type, const std::string& name, Actor3D* actor, const std::string& moveName, Space* space,
                   const Route& path, int loopFlag, int continueFlag);
    ~TravelBehavior() override;

    // Building the legs: rebuild once after construction (the legs from the route, or a plan
    // when the route is empty); repath keeps a clear route or plans a new one from the actor.
    // A travel made with an empty route has no destination and walks nowhere.
    void rebuild();
    void repath();
    // Turns the route into straight moves named "walk", skipping points within 0.0001 of the
    // previous one (the first is normally the actor's own position).
    virtual void buildSequence();

    // Placeables of the campus: each re-checks the route.
    void onPlaceableAdded(Placeable* placeable) override;
    void onPlaceableMoved(Placeable* placeable, const sg::Vec2& oldPosition, float oldAngle) override;
    void onPlaceableRemoved(Placeable* placeable) override;

    // The protocol: begin, end and start pass to the sequence; update answers the update
    // callback's status when it stops the walk, else the sequence's.
    void onBegin() override;
    void onEnd() override;
    int start(Actor* actor) override;
    int update(double dt) override;
    std::vector<sg::Vec2> getPath() override;

    // Root motion goes to the running leg when it takes it; the rest yaw is unused.
    void moveBy(const sg::Vec2& delta) override;
    void rotateBy(double radians) override;
    void setStartYaw(double radians) override;

    // Route and legs.
    const Route& path() const { return m_path; }
    const sg::Vec2& startPoint() const { return m_startPoint; }
    const sg::Vec2& endPoint() const { return m_endPoint; }
    const std::string& moveName() const { return m_moveName; }
    Campus* campus() const { return m_campus; }
    BehaviorSequence& sequence() { return *m_sequence; }

protected:
    std::shared_ptr<BehaviorSequence> m_sequence;
    Campus* m_campus;
    sg::Vec2 m_startPoint{0.0f, 0.0f};
    sg::Vec2 m_endPoint{0.0f, 0.0f};
    std::string m_moveName;
    Route m_path;
    bool m_hasDestination = false;
};

}  // namespace Vrn
