#pragma once
// A follower's behaviour in a formation: a travel behaviour without a route of its own that
// moves its actor only when asked (one straight move at a time, a new request replacing the move
// in progress) and runs, even with nothing to do, until it is released. Moves that end in an
// arrival may switch its animation to an arrival animation. It does not own its actor.

#include <functional>
#include <string>

#include "TravelBehavior.h"

namespace Vrn {

class FlockingBehavior : public TravelBehavior {
public:
    // The name is also the animation of plain walks; travelAnimation names the straight moves;
    // an empty moveAnimation walks arriving moves under the name, an empty arrivalAnimation
    // keeps the walking name after an arrival.
    FlockingBehavior(int type, const std::string& name, Actor3D* actor, const std::string& travelAnimation,
                     const std::string& moveAnimation, const std::string& arrivalAnimation, Space* space, int loopFlag,
                     int continueFlag);
    ~FlockingBehavior() override;

    // Running until released; then the sequence's status, so it ends once nothing is left.
    int update(double dt) override;
    // Moves come only from requests: nothing is built from the route.
    void buildSequence() override;

    // Requests. Each replaces the move in progress (whose end callback runs at once).
    void moveTo(const sg::Vec2& point, std::function<void()> callback, bool arrive);
    void moveToAndArrive(const sg::Vec2& point, std::function<void()> callback);
    void walkTo(const sg::Vec2& point);
    void release() { m_released = true; }
    bool isReleased() const { return m_released; }

private:
    bool m_released = false;
    std::string m_walkAnimation;
    std::string m_moveAnimation;
    std::string m_arrivalAnimation;
};

}  // namespace Vrn
