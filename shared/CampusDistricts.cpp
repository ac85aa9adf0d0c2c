// Districts (set-up, unlocking, the area tests and random points), the live event's districts,
// squatters and the campus sweeps.
#include "Campus.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <string>

#include "BossCharacter.h"
#include "BlockManager.h"
#include "BossGoonSquatter.h"
#include "CharacterFactory.h"
#include "CharacterInfoFactory.h"
#include "District.h"
#include "DistrictManager.h"
#include "DistrictNotes.h"
#include "FogClearer.h"
#include "ObjectiveEventNames.h"
#include "RelicManager.h"
#include "Torvik.pb.h"
#include "SquatterInfo.h"
#include "SupportCharacter.h"
#include "UpdateProgressHelper.h"
#include "VisitingCharacter.h"
#include "ZOActorInfo.h"
#include "ZOEnvironmentDataManager.h"
#include "ZOEvent.h"
#include "ZOFloorPlan.h"
#include "ZOPlaceable.h"
#include "ZOPlayer.h"
#include "ZOTracking.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "common/Random.h"
#include "common/Scene/IsoMath.h"
#include "model/Goal.h"
#include "model/GoalManager.h"
#include "model/GoalProgressManager.h"

namespace Vrn {

// --- Districts -----------------------------------------------------------------------------

namespace {

// Each maximum of the bounds starts from the smallest positive normal float, each minimum from
// the largest float.
constexpr float kBoundsMaxStart = std::numeric_limits<float>::min();
constexpr float kBoundsMinStart = std::numeric_limits<float>::max();
// Random squares drawn before randomUnlockedTile scans the floor plan instead.
constexpr int kRandomTileDraws = 256;
// Points drawn inside a district; the last one is taken without a test.
constexpr int kDistrictPointDraws = 32;

std::set<ZOPathfinder::Tile> walkTiles(const ZOExpansion::TileSet& tiles)
{
    std::set<ZOPathfinder::Tile> out;
    for (const ZOExpansion::Tile& tile : tiles) out.emplace(int32_t(tile.x), int32_t(tile.y));
    return out;
}

District* districtConfig(const std::string& id) { return DistrictManager::instance().getConfig(id); }

// The record of an unlocked id; null for an id the table no longer holds (kept for the save).
const District* configuredDistrict(const std::string& id)
{
    DistrictManager& table = DistrictManager::instance();
    return table.hasConfig(id) ? table.getConfig(id) : nullptr;
}

// Twice the signed area of the polygon.
float doubledArea(const std::vector<sg::Vec2>& points)
{
    float sum = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const sg::Vec2& a = points[i];
        const sg::Vec2& b = points[(i + 1) % points.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

bool isEventActive(const ZOPlayer* player, const std::string& eventId)
{
    return player && player->eventManager().isCurrentEvent(eventId);
}

Campus::WorldBounds emptyWorldBounds() { return Campus::WorldBounds{kBoundsMaxStart, kBoundsMinStart, kBoundsMinStart, kBoundsMaxStart}; }

Campus::TileBounds emptyTileBounds()
{
    return Campus::TileBounds{sg::Vec2(kBoundsMinStart, kBoundsMinStart), sg::Vec2(kBoundsMaxStart, kBoundsMaxStart)};
}

// Widens the bounds by the district's corners (world) and bounding box (tiles).
void widenBounds(const District& district, Campus::WorldBounds& world, Campus::TileBounds& tiles)
{
    for (const sg::Vec2& corner : district.polygon().points()) {
        const sg::Vec2 w = IsoMath::tileToWorld(corner);
        world.minX = std::min(world.minX, w.x);
        world.maxX = std::max(world.maxX, w.x);
        world.minZ = std::min(world.minZ, w.y);
        world.maxZ = std::max(world.maxZ, w.y);
    }
    const ZOExpansion::Bounds& box = district.bounds();
    tiles.min = sg::Vec2(std::min(tiles.min.x, box.minX), std::min(tiles.min.y, box.minY));
    tiles.max = sg::Vec2(std::max(tiles.max.x, box.maxX), std::max(tiles.max.y, box.maxY));
}

// A square of a walkable unlocked district, outside the event's area unless allowed.
bool isSuitableTile(const Campus& campus, const sg::Vec2& tile, bool allowEvent)
{
    return campus.isInWalkableDistrict(tile) && (allowEvent || !campus.isInEventArea(tile));
}

// The placeables whose centre lies in the district, edges included.
std::vector<Placeable*> placeablesInside(const Campus& campus, const District& district)
{
    std::vector<Placeable*> inside;
    for (Placeable* placeable : campus.getPlaceables())
        if (district.containsPoint(placeable->getCenter())) inside.push_back(placeable);
    return inside;
}

// The locked districts of a campus: their live objects and their ids.
struct LockedDistricts {
    std::set<std::shared_ptr<District>>& objects;
    std::set<std::string>& ids;
};

// A district not yet unlocked joins the campus: unlocked (and newly so) when it is by default,
// else locked with a live object of its own, once.
void admitDistrict(Campus* campus, const District& district, std::set<std::string>& unlocked, LockedDistricts locked,
                   std::set<std::string>& newlyUnlocked)
{
    const std::string& id = district.getId();
    if (district.isUnlockedByDefault()) {
        unlocked.insert(id);
        newlyUnlocked.insert(id);
    } else if (!locked.ids.count(id)) {
        std::shared_ptr<District> object(DistrictManager::instance().createConfig(id));
        object->setCampus(campus);
        locked.objects.insert(object);
        locked.ids.insert(id);
    }
}

}  // namespace

std::set<std::string> Campus::configuredDistrictIds() { return DistrictManager::instance().getIds(); }

std::set<std::string> Campus::configuredBlockIds() { return BlockManager::instance().getIds(); }

void Campus::loadUnlockedDistricts(const KestrinMessages::Campus& message)
{
    for (const std::string& id : message.unlocked_district_ids()) {
        const District* district = configuredDistrict(id);
        if (!district) {
            VRN_CLOG("Unlocked district '%s' found in save has no configuration", id.c_str());
            m_unlockedDistrictIds.insert(id);
            continue;
        }
        if (!district->eventId().empty() && !isEventActive(m_player, district->eventId())) {
            VRN_CLOG("Unlocked event district '%s' found in save without active event '%s'", id.c_str(),
                     district->eventId().c_str());
            continue;
        }
        m_unlockedDistrictIds.insert(id);
    }
    setUpDistricts();
}


void Campus::setUpDistricts()
{
    WorldBounds world = emptyWorldBounds();
    TileBounds tiles = emptyTileBounds();
    std::set<std::string> unlockedByDefault;
    for (const std::string& id : m_contentIds.districtIds) {
        const District* district = districtConfig(id);
        if (!district->eventId().empty() && !isEventActive(m_player, district->eventId())) continue;
        widenBounds(*district, world, tiles);
        if (m_unlockedDistrictIds.count(id)) continue;
        admitDistrict(this, *district, m_unlockedDistrictIds, {m_lockedDistricts, m_lockedDistrictIds}, unlockedByDefault);
    }
    m_worldBounds = world;
    m_tileBounds = tiles;
    for (const std::shared_ptr<District>& district : m_lockedDistricts) {
        m_pathfinder.markOffCampus(walkTiles(district->tiles(true, this)));
        placeDistrictPlaceables(*district, true);
    }
    for (const std::string& id : m_unlockedDistrictIds) {
        const District* district = configuredDistrict(id);
        if (!district) continue;
        if (!district->isWalkable()) m_pathfinder.markOffCampus(walkTiles(district->tiles(true, this)));
        openDistrictArea(*district);
        if (unlockedByDefault.count(id)) placeDistrictPlaceables(*district, false);
    }
}

void Campus::openDistrictArea(const District& district)
{
    const ZOExpansion::TileSet tiles = district.tiles(true, this);
    for (const ZOExpansion::Tile& tile : tiles) m_floorPlan->addSquares(int32_t(tile.x), int32_t(tile.y), 1, 1, 0);
    if (district.isWalkable()) {
        m_pathfinder.markGround(walkTiles(tiles));
    } else {
        detachDistrictPlaceables(district);
        m_pathfinder.markObstacle(walkTiles(tiles));
    }
}

void Campus::queueDistrictsWithActiveGoal()
{
    GoalProgressManager* goals = m_player ? m_player->getGoalProgressManager() : nullptr;
    if (!goals) return;
    const GoalProgressManager::GoalList active = goals->getActiveGoals();
    for (const std::shared_ptr<District>& district : m_lockedDistricts) {
        Goal* goal = GoalManager::getInstance().findGoal(district->unlockGoalId());
        if (goal && std::find(active.begin(), active.end(), goal) != active.end())
            m_pendingDistrictClears.push_back(district);
    }
}

void Campus::queueDistrictClear(const std::shared_ptr<District>& district) { m_pendingDistrictClears.push_back(district); }

void Campus::clearDistrict(const std::shared_ptr<District>& district)
{
    if (!district) VRN_FAIL("Trying to clear a non-existant block");
    const std::string id = district->getId();
    m_lockedDistricts.erase(district);
    m_lockedDistrictIds.erase(id);
    m_unlockedDistrictIds.insert(id);
    updateObjectiveProgress(ObjectiveEvent::districtUnlocked, id, 1, 0);
    openDistrictArea(*district);
    m_lastClearedDistrictId = id;
    ZOTrackingInfo tracking;
    tracking.m_name = "unlockDistrict";
    tracking.m_object = id;
    tracking.m_taxonomy[0] = "explorations";
    tracking.m_taxonomy[4] = std::to_string(m_unlockedDistrictIds.size());
    ZOTracking::instance().trackEvent(tracking);
    if (!district->lockedSpriteId().empty()) {
        m_fogClearer = std::make_unique<FogClearer>(this, district);
        m_fogClearer->start();
    }
    // Teaser buildings hear of their district's opening once they exist as a class of their own.
    Notif::NC<Notif::Generic>::instance().post(DistrictClearedNote{district.get()});
}

void Campus::removeFogClearer() { m_fogClearer.reset(); }

void Campus::finishDistrictFog(const District& district)
{
    for (const DistrictPlacement& placement : district.placements())
        if (placement.hiddenInFog) placeFromPlacement(placement, false, !district.eventId().empty());
    if (district.isWalkable()) {
        attachDistrictPlaceables(district);
        m_roadManager.recomputeComponents();
    }
    connectRoads();
}

void Campus::attachDistrictPlaceables(const District& district)
{
    for (Placeable* placeable : placeablesInside(*this, district)) {
        m_roadManager.onPlaceableAdded(placeable);
        m_pathfinder.onPlaceableAdded(placeable);
    }
}

void Campus::detachDistrictPlaceables(const District& district)
{
    for (Placeable* placeable : placeablesInside(*this, district)) {
        m_roadManager.onPlaceableRemoved(placeable);
        m_pathfinder.onPlaceableRemoved(placeable);
    }
}

bool Campus::isDistrictUnlocked(const std::string& districtId) const { return m_unlockedDistrictIds.count(districtId) > 0; }

std::shared_ptr<District> Campus::lockedDistrictWithId(const std::string& districtId) const
{
    for (const std::shared_ptr<District>& district : m_lockedDistricts)
        if (district->getId() == districtId) return district;
    return {};
}

std::shared_ptr<District> Campus::lockedDistrictAt(const sg::Vec2& tile) const
{
    for (const std::shared_ptr<District>& district : m_lockedDistricts)
        if (district->containsPoint(tile)) return district;
    return {};
}

bool Campus::isInLockedDistrict(const sg::Vec2& tile) const { return lockedDistrictAt(tile) != nullptr; }

bool Campus::isInUnlockedDistrict(const sg::Vec2& tile) const
{
    for (const std::string& id : m_unlockedDistrictIds) {
        const District* district = configuredDistrict(id);
        if (district && district->containsPoint(tile)) return true;
    }
    return false;
}

bool Campus::isInWalkableDistrict(const sg::Vec2& tile) const
{
    for (const std::string& id : m_unlockedDistrictIds) {
        const District* district = configuredDistrict(id);
        if (district && district->isWalkable() && district->containsPoint(tile)) return true;
    }
    return false;
}

bool Campus::isInEventArea(const sg::Vec2& tile) const
{
    if (!m_player) return false;
    const std::vector<std::string> eventDistricts = m_player->eventManager().getEventDistrictIds();
    auto isEventDistrict = [&eventDistricts](const std::string& id) {
        return std::find(eventDistricts.begin(), eventDistricts.end(), id) != eventDistricts.end();
    };
    if (const std::shared_ptr<District> locked = lockedDistrictAt(tile)) return isEventDistrict(locked->getId());
    for (const std::string& id : eventDistricts) {
        if (!m_unlockedDistrictIds.count(id)) continue;
        const District* district = configuredDistrict(id);
        if (district && district->containsPoint(tile)) return true;
    }
    return false;
}

bool Campus::isInEnvironmentArea(const sg::Vec2& tile) const
{
    return ZOEnvironmentDataManager::instance().isPointInTreeArea(m_contentIds.playspaceIds, tile);
}

bool Campus::isInDistricts(const std::vector<std::string>& districtIds, const sg::Vec2& point) const
{
    for (const std::string& id : districtIds)
        if (districtConfig(id)->containsPoint(point)) return true;
    return false;
}

bool Campus::districtAllowsPlaceable(const std::string& districtId, const std::string& placeableId) const
{
    const District* district = configuredDistrict(districtId);
    return district && district->allowsPlaceable(placeableId);
}

std::vector<std::shared_ptr<District>> Campus::lockedDistrictsWithGoal(const std::string& goalId) const
{
    std::vector<std::shared_ptr<District>> out;
    for (const std::shared_ptr<District>& district : m_lockedDistricts)
        if (district->unlockGoalId() == goalId) out.push_back(district);
    return out;
}

std::string Campus::firstLockedDistrictId() const
{
    for (const std::string& id : DistrictManager::instance().unlockOrder())
        if (!m_unlockedDistrictIds.count(id)) return id;
    return std::string();
}

sg::Vec2 Campus::randomUnlockedTile(bool allowEvent) const
{
    if (m_unlockedDistrictIds.empty()) VRN_FAIL("Cannot search on a completely locked map.");
    const FloorPlan::Squares& squares = m_floorPlan->getSquares();
    if (!squares.empty()) {
        for (int draw = 0; draw < kRandomTileDraws; ++draw) {
            auto it = squares.begin();
            std::advance(it, randomInt(0, static_cast<int32_t>(squares.size()) - 1));
            const sg::Vec2 tile(it->first.x, it->first.y);
            if (isSuitableTile(*this, tile, allowEvent)) return tile;
        }
        // Few or no suitable squares: the first one in grid order.
        for (const auto& [key, square] : squares) {
            const sg::Vec2 tile(key.x, key.y);
            if (isSuitableTile(*this, tile, allowEvent)) return tile;
        }
    }
    for (const std::string& id : m_unlockedDistrictIds) {
        if (const District* district = configuredDistrict(id)) {
            const ZOExpansion::Bounds& box = district->bounds();
            return sg::Vec2((box.minX + box.maxX) * 0.5f, (box.minY + box.maxY) * 0.5f);
        }
    }
    return sg::Vec2(0.0f, 0.0f);
}

sg::Vec2 Campus::randomPointInDistrict(const std::string& districtId) const
{
    if (!DistrictManager::instance().hasConfig(districtId)) return randomUnlockedTile(true);
    const VRNPolygon& polygon = districtConfig(districtId)->polygon();
    if (polygon.points().empty()) return randomUnlockedTile(true);
    // Without area no draw can land inside: its first corner lies on its border.
    if (doubledArea(polygon.points()) == 0.0f) return polygon.points().front();
    sg::Vec2 point;
    for (int draw = 0; draw < kDistrictPointDraws; ++draw) {
        point = polygon.randomPointInside();
        if (draw + 1 < kDistrictPointDraws && m_floorPlan->getOccupantAt(point)) continue;
        break;
    }
    return point;
}

// --- Live events -------------------------------------------------------------------------

void Campus::onEventStarted(const ZOEvent& event)
{
    if (!event.m_playspaceId.empty()) {
        m_playSpaceId = event.m_playspaceId;
        m_contentIds.addPlayspace(m_playSpaceId, configuredDistrictIds(), configuredBlockIds());
    }
    const std::vector<std::string> eventDistricts =
        m_player ? m_player->eventManager().getEventDistrictIds() : std::vector<std::string>();
    WorldBounds world = m_worldBounds;
    TileBounds tiles = m_tileBounds;
    std::set<std::string> newlyUnlocked;
    for (const std::string& id : eventDistricts) {
        const District* district = districtConfig(id);
        widenBounds(*district, world, tiles);
        if (m_unlockedDistrictIds.count(id)) continue;
        admitDistrict(this, *district, m_unlockedDistrictIds, {m_lockedDistricts, m_lockedDistrictIds}, newlyUnlocked);
    }
    m_worldBounds = world;
    m_tileBounds = tiles;
    for (const std::string& id : eventDistricts) {
        const District* district = districtConfig(id);
        if (!district->isWalkable()) m_pathfinder.markOffCampus(walkTiles(district->tiles(true, this)));
        openDistrictArea(*district);
        if (newlyUnlocked.count(id)) placeDistrictPlaceables(*district, false);
    }
}

void Campus::onEventEnded(const ZOEvent& event)
{
    std::vector<const District*> removed;
    for (const std::string& id : event.m_eventDistrictIds) {
        removed.push_back(districtConfig(id));
        m_unlockedDistrictIds.erase(id);
        // A district of an ended event is not locked either.
        if (const std::shared_ptr<District> locked = lockedDistrictWithId(id)) {
            m_lockedDistricts.erase(locked);
            m_pendingDistrictClears.erase(std::remove(m_pendingDistrictClears.begin(), m_pendingDistrictClears.end(), locked),
                                          m_pendingDistrictClears.end());
        }
        m_lockedDistrictIds.erase(id);
    }
    if (m_relicManager) m_relicManager->onEventEnded(event);
    std::vector<Placeable*> leaving;
    for (Placeable* placeable : m_placeables) {
        const auto* zoPlaceable = dynamic_cast<const ZOPlaceable*>(placeable);
        bool inside = zoPlaceable && zoPlaceable->isPlacedByDistrictMap();
        for (const District* district : removed) inside = inside || district->containsPoint(placeable->getCenter());
        if (inside) leaving.push_back(placeable);
    }
    for (Placeable* placeable : leaving) removePlaceable(placeable);

    WorldBounds world = emptyWorldBounds();
    TileBounds tiles = emptyTileBounds();
    for (const std::string& id : m_unlockedDistrictIds)
        if (const District* district = configuredDistrict(id)) widenBounds(*district, world, tiles);
    m_worldBounds = world;
    m_tileBounds = tiles;
    for (const District* district : removed) {
        const std::set<ZOPathfinder::Tile> covered = walkTiles(district->tiles(true, this));
        m_pathfinder.markOffCampus(covered);
        if (district->isWalkable()) m_pathfinder.markObstacle(covered);
    }
    m_playSpaceId = kDefaultPlaySpace;
    minuteCheck();
    sweepActors();
}

// --- Squatters -----------------------------------------------------------------------------

std::shared_ptr<Squatter> Campus::spawnSquatter(const std::string& squatterId, bool fromSpawner, const sg::Vec2* position)
{
    if (!CharacterInfoFactory::instance().hasConfig(squatterId)) return {};
    const auto info = CharacterInfoFactory::instance().getShared(squatterId);
    if (!std::dynamic_pointer_cast<SquatterInfo>(info)) return {};
    auto squatter = std::dynamic_pointer_cast<Squatter>(CharacterFactory::instance().newCharacterForId(squatterId));
    if (!squatter) return {};
    prepareActor(*squatter);
    squatter->setPosition(position ? *position : info->spawnPosition());
    squatter->applySkin();
    squatter->startIdleSequence();
    addActor(squatter);
    if (hasStationaryIdle(*info)) m_stationarySquatters.push_back(squatter);
    if (fromSpawner) {
        m_squatters.push_back(squatter);
        m_squatterSpawner.addPresent(squatterId);
    }
    updateObjectiveProgress("characterSpawned", squatterId, 1, 0);
    return squatter;
}

void Campus::removeSquatter(const std::shared_ptr<Squatter>& squatter)
{
    if (!squatter) return;
    m_squatterSpawner.removePresent(squatter->getId());
    removeActor(squatter);
    m_squatters.erase(std::remove(m_squatters.begin(), m_squatters.end(), squatter), m_squatters.end());
    m_stationarySquatters.erase(std::remove(m_stationarySquatters.begin(), m_stationarySquatters.end(), squatter),
                                m_stationarySquatters.end());
}

namespace {

// Erases the entries of the list the test picks, walking by index; removed entries leave the
// space first through `leave`.
template <class List, class Test, class Leave>
void sweep(List& list, const Test& test, const Leave& leave)
{
    for (std::size_t i = 0; i < list.size();) {
        const auto entry = list[i];
        if (!test(entry)) {
            ++i;
            continue;
        }
        leave(entry);
        // The leave step may already have taken the entry out.
        if (i < list.size() && list[i] == entry) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace

void Campus::sweepActors()
{
    const auto leaveSpace = [this](const auto& actor) {
        if (actor) removeActor(actor);
    };
    sweep(m_squatters, [](const auto& squatter) { return squatter && squatter->isFinished(); },
          [this](const auto& squatter) { removeSquatter(squatter); });
    sweep(m_bosses, [](const auto& boss) { return boss && boss->isGone(); }, leaveSpace);
    sweep(m_characters,
          [](const auto& actor) {
              const auto* visitor = dynamic_cast<const VisitingCharacter*>(actor.get());
              return visitor && visitor->shouldDespawn();
          },
          [this](const auto& actor) { removeCharacter(actor); });
    sweep(m_goonSquatters, [](const auto& goon) { return goon && goon->isFinished(); }, leaveSpace);
    sweep(m_posseGuards, [](const auto& guard) { return !guard || guard->isFinished(); }, leaveSpace);
}

void Campus::minuteCheck()
{
    const auto squatters = m_squatters;
    for (const auto& squatter : squatters)
        if (squatter && squatter->shouldLeave()) squatter->dismiss();
    const auto bosses = m_bosses;
    for (const auto& boss : bosses)
        if (boss && boss->shouldLeave()) boss->leave();
    for (const auto& actor : m_characters) {
        if (auto support = std::dynamic_pointer_cast<SupportCharacter>(actor)) {
            if (support->shouldLeave()) support->markLeaving();
        }
    }
    const auto goons = m_goonSquatters;
    for (const auto& goon : goons)
        if (goon && goon->shouldLeave()) goon->dismiss();
}

}  // namespace Vrn
