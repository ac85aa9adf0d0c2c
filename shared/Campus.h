#pragma once
// One campus of the game player. This form is the saved record alone: it knows its owner, keeps
// its saved Campus message as loaded and writes it back unchanged, and holds nothing that stands
// on it yet, so its worth is 0 and it has no districts to queue. Until it has districts every
// point counts as unlocked and none lies in a live event's area.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "deco/SpaceInterface.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace KestrinMessages {
class Campus;
}

namespace Vrn {

class Building;
class Placeable;
class TiledEntity;
class ZOPlayer;

class Campus : public SpaceInterface {
public:
    explicit Campus(ZOPlayer* owner);
    ~Campus() override;
    Campus(const Campus&) = delete;
    Campus& operator=(const Campus&) = delete;

    ZOPlayer* owner() const { return m_owner; }
    ZOPlayer* player() const { return m_owner; }
    // A visited friend's campus.
    bool isRemote() const override;

    // Save and load
    void load(const KestrinMessages::Campus& message);
    void save(KestrinMessages::Campus& message) const;
    // After the player has loaded; every time step of the player.
    void onLoaded() {}
    void passTime(double) {}
    const KestrinMessages::Campus& record() const { return *m_record; }

    // Worth of what stands on the campus, in regular currency.
    int64_t worth() const { return 0; }
    // Queues the locked districts whose unlock goal is active.
    void queueDistrictsWithActiveGoal() {}
    // The built buildings of an upgrade lineage (those under construction or upgrading left out);
    // the campus does not hold its buildings yet.
    std::vector<Building*> buildingsInUpgradeLineage(const std::string& lineageId) const { return {}; }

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
    std::unique_ptr<KestrinMessages::Campus> m_record;
};

}  // namespace Vrn
