#pragma once
// The engine's moving entity: a tiled entity with its own tile position and kind name that a
// space holds by shared pointer. It stands in the space whose pointer it is given; the space
// does not own it beyond its shared pointer.

#include <string>

#include "core/IShareable.h"
#include "deco/Space.h"
#include "deco/TiledEntity.h"

namespace Vrn {

class Actor : public TiledEntity, public IShareable {
public:
    // Shown through its sprite only: the image is "invisible.png", the footprint 0 x 0.
    Actor(const std::string& kindName, const sg::Vec2& position);
    ~Actor() override;

    // Placement and space.
    sg::Vec2 getPosition() const override;
    void setPosition(const sg::Vec2& position) override;
    Space* getSpace() override;
    void setSpace(Space* space) { m_space = space; }
    const std::string& getKindName() const { return m_kindName; }

protected:
    sg::Vec2 m_position;
    std::string m_kindName;
    Space* m_space = nullptr;
};

}  // namespace Vrn
