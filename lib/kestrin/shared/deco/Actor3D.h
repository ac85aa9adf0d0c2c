#pragma once
// An actor drawn with an animated 3D model: an actor with a travel direction and a facing, two
// unit vectors in the play-space plane that the behaviours moving or turning it keep up to date
// (the animator turns the facing by its root motion).

#include "deco/Actor.h"
#include "math/Vec2.h"

namespace Vrn {

class Actor3D : public Actor {
public:
    Actor3D(const std::string& kindName, const sg::Vec2& position) : Actor(kindName, position) {}

    // Direction of travel and the direction the model faces; both (1, 0) at first.
    void setDirection(float x, float y) { m_direction = sg::Vec2(x, y); }
    const sg::Vec2& getDirection() const { return m_direction; }
    void setFacing(const sg::Vec2& facing) { m_facing = facing; }
    const sg::Vec2& getFacing() const { return m_facing; }

protected:
    sg::Vec2 m_direction{1.0f, 0.0f};
    sg::Vec2 m_facing{1.0f, 0.0f};
};

}  // namespace Vrn
