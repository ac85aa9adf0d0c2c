#include "deco/Actor.h"

namespace Vrn {

Actor::Actor(const std::string& kindName, const sg::Vec2& position) : TiledEntity("invisible.png"), m_kindName(kindName)
{
    m_imageName = "invisible.png";
    setPositionAndFootprint(position, sg::Size(0.0f, 0.0f));
}

Actor::~Actor() = default;

sg::Vec2 Actor::getPosition() const { return m_position; }

void Actor::setPosition(const sg::Vec2& position) { m_position = position; }

Space* Actor::getSpace() { return m_space; }

}  // namespace Vrn
