#pragma once
// One campus of the game player. This form is the record alone: it knows its owner and holds
// nothing that stands on it yet, so its worth is 0 and it has no districts to queue. Until it
// has districts every point counts as unlocked and none lies in a live event's area.

#include <cstdint>
#include <vector>

#include "deco/SpaceInterface.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace Vrn {

class Placeable;
class TiledEntity;
class ZOPlayer;

class Campus : public SpaceInterface {
public:
    explicit Campus(ZOPlayer* owner) : m_owner(owner) {}
    ~Campus() override = default;

    ZOPlayer* owner() const { return m_owner; }
    ZOPlayer* player() const { return m_owner; }
    // A visited friend's campus.
    bool isRemote() const override;
    // Worth of what stands on the campus, in regular currency.
    int64_t worth() const { return 0; }
    // Queues the locked districts whose unlock goal is active.
    void queueDistrictsWithActiveGoal() {}

    // Districts and the live event's area.
    virtual bool isPointInUnlockedDistrict(const sg::Vec2& point) const { return true; }
    virtual bool isPointInLiveEventArea(const sg::Vec2& point) const { return false; }
    // Whether the entity fits at its position with the placeable left out of the test.
    virtual bool canPlaceAt(const TiledEntity& entity, const Placeable* ignored) const { return true; }
    // Clears from the tile mask the tiles of the rectangle that lie in the live event's area.
    virtual void removeLiveEventTiles(const Placeable* placeable, std::vector<std::vector<bool>>& mask,
                                      const sg::Vec2& position, const sg::Size& size) const
    {
    }

private:
    ZOPlayer* m_owner;
};

}  // namespace Vrn
