#pragma once
// The doober manager: the one door through which game code grants a reward to the local player
// with its collectible pickups (doobers). It grants at once, queues one drop record per doober
// of what was granted (keeping the queued currency amounts pending for the HUD), spawns the
// queue as doobers whose sprites jump from the origin, land and bob, collects them by tap,
// timer, sweep or teardown, and posts a float event for each collected one. It owns the live
// doobers (shared pointers) and the space registrations; the sprites belong to the scene graph.
// One per game player; not saved. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DooberSpawnInfo.h"
#include "FloatEventInfo.h"
#include "common/Lifetime.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

namespace Vrn {

class Doober;
class DooberSprite;
class Player;
class Reward;
class Space;
class TiledEntity;

class DooberManager {
public:
    DooberManager();
    ~DooberManager();
    DooberManager(const DooberManager&) = delete;
    DooberManager& operator=(const DooberManager&) = delete;

    // The local player's doober manager (a process-wide one while no player keeps one).
    static DooberManager& local();

    // Awards: grant the reward (grant mode 0 through the loot cache, else plainly), then queue
    // its experience, event experience, currencies and loot units as doobers.
    // Fills an empty origin with the default drop origin; spawns at once when spawnNow is set
    // and a play area exists. False when the grant gave nothing back (nothing is queued).
    bool awardAndSpawnDoobers(const DooberSpaceType& spaceType, const Reward& reward, std::optional<sg::Vec3>& origin,
                              int grantMode, int spawnNow);
    // At the centre of the entity's footprint (the default origin without one); spawns at once.
    // Always true.
    bool awardWithDoobersAtBuilding(const DooberSpaceType& spaceType, const Reward& reward, const TiledEntity* entity,
                                    int grantMode);
    // Leaves the doobers queued until the space type's queue is spawned.
    bool awardWithDoobers(const DooberSpaceType& spaceType, const Reward& reward, const std::optional<sg::Vec3>& origin,
                          int grantMode);
    // As awardWithDoobers, spawning at once.
    bool awardWithDoobersMode1(const DooberSpaceType& spaceType, const Reward& reward,
                               const std::optional<sg::Vec3>& origin, int grantMode);
    // Grants and returns one float event per doober the award would have queued; queues none.
    std::vector<FloatEventInfo> awardForFloatEvents(const DooberSpaceType& spaceType, const Reward& reward,
                                                    int grantMode);
    // Grants through the loot cache without doobers; whether anything was granted.
    bool grantWithoutDoobers(const Reward& reward);

    // Origins
    // The tile the default drop falls at: a point above the screen's middle on the play area,
    // else the order board's corner, moved to the nearest open tile of the campus.
    sg::Vec2 defaultDropOrigin();
    // A random tile offset at about the requested distance, within the spread (degrees).
    sg::Vec2 randomDropOffset(float requestedDistance, float spreadDegrees);
    // The smallest landing distance at the campus camera's zoom.
    float zoomedLandDistance();

    // Spawning
    // Appends the record to its space type's queue; counts a currency amount as pending.
    void queueDoober(const DooberSpawnInfo& info);
    // Spawns the space type's queue over the half circle in front of the camera; posts
    // DoobersDispatched. An empty queue does nothing.
    void spawnDoobers(DooberSpaceType spaceType);
    // Spawns one record at once, bypassing the queue and the pending amounts.
    std::shared_ptr<Doober> spawnDooberNow(const DooberSpawnInfo& info);
    // Requests the doober's sprite and launches its flight once the sprite is ready.
    void createDooberSprite(std::shared_ptr<Doober> doober, DooberSpaceType spaceType, sg::Vec3 origin,
                            const TiledEntity* originEntity, float delay, int jumps, float flightFraction);
    // The landing point of a scattering record at the angle (degrees).
    sg::Vec3 landingPoint(const DooberSpawnInfo& info, float angleDegrees);
    // 1 or 0 extra jumps for a landing distance (random).
    int jumpCountFor(float distance);

    // Spaces
    // Stores or replaces a space's registration; ignored for None.
    void registerSpace(const DooberSpaceType& spaceType, const DooberSpaceInfo& info);
    // Collects the space type's landed doobers without a collect action.
    void collectActionlessDoobers(DooberSpaceType spaceType);
    // Drops every doober of the space type and its sprites; queue, pending amounts and the
    // registration stay.
    void forgetSpace(DooberSpaceType spaceType);
    // Gives every sprite of the space type the scale for the factor.
    void rescaleSprites(DooberSpaceType spaceType, float factor);
    float spriteScaleFor(DooberSpaceType spaceType, DooberSprite* sprite, float factor);
    // A copy of the space type's doober → sprite map.
    std::map<Doober*, DooberSprite*> spritesFor(const DooberSpaceType& spaceType) const;
    // The sprite registered for the doober under its space type; null when none.
    DooberSprite* spriteFor(const Doober* doober) const;
    // The registration of a space type; null when none.
    const DooberSpaceInfo* spaceInfo(DooberSpaceType spaceType) const;

    // Collection and time
    // Collects every landed doober whose automatic collection is on, then drops collected ones.
    void collectAutocollectDoobers();
    // Collects every landed doober, then drops collected ones.
    void collectPendingDoobers();
    // Steps every doober's timer unless paused, then drops collected ones.
    void passTime(double seconds);
    void expireAutocollectTimers();
    int dooberCount() const;
    // Takes a doober off the campus uncollected: its sprite goes and it leaves the live set.
    void removeDoober(const std::shared_ptr<Doober>& doober);
    // Retires a collected doober's sprite and posts its float event (called by the doober).
    void collectDoober(Doober* doober, DooberSpaceType spaceType);
    // End of a doober's flight: marks it landed, starts its light cycle and bobbing.
    void onDooberLanded(std::shared_ptr<Doober> doober);
    void setAutocollectPaused(bool paused) { m_autocollectPaused = paused; }
    bool isAutocollectPaused() const { return m_autocollectPaused; }

    // Queries
    // The space type's pending amount of a currency type (0 when none).
    int64_t pendingAmount(const DooberSpaceType& spaceType, const std::string& currencyType);
    // Queued plus live units of a loot item.
    int32_t pendingItemCount(const DooberSpaceType& spaceType, const std::string& itemId) const;
    const std::vector<DooberSpawnInfo>& queuedDoobers(DooberSpaceType spaceType) const;
    const std::set<std::shared_ptr<Doober>>& doobers() const { return m_doobers; }

private:
    // A new doober for the record at the world position, added to the live set.
    std::shared_ptr<Doober> makeDoober(const DooberSpawnInfo& info, const sg::Vec3& position);
    // The sprite is ready: scale, register and launch it.
    void onSpriteReady(const std::shared_ptr<Doober>& doober, DooberSpaceType spaceType, DooberSprite* sprite,
                       const sg::Vec3& origin, const TiledEntity* originEntity, float delay, int jumps,
                       float flightFraction);
    // Drops collected doobers from the live set.
    void dropCollected();

    std::map<DooberSpaceType, std::vector<DooberSpawnInfo>> m_queuedDoobers;
    std::map<DooberSpaceType, std::map<std::string, int64_t>> m_pendingAmounts;
    std::map<DooberSpaceType, std::map<Doober*, DooberSprite*>> m_doobersToSprites;
    std::set<std::shared_ptr<Doober>> m_doobers;
    std::map<DooberSpaceType, DooberSpaceInfo> m_spaces;
    bool m_autocollectPaused = false;
    // The empty space of the current player that collected doobers' float events name.
    std::shared_ptr<Space> m_floatSpace;
    const Player* m_floatSpacePlayer = nullptr;
    // Sprite callbacks bound to it do nothing once the manager is gone.
    Lifetime m_lifetime;
};

// Posted after a non-empty queue was spawned.
struct DoobersDispatched {};

}  // namespace Vrn
