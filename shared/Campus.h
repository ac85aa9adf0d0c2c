#pragma once
// One campus of the game player: the play space that holds the player's placeables (buildings,
// decorations, roads, debris, teaser buildings) and actors (heroes, visitors, squatters, bosses),
// its districts, locked and unlocked, its walk graph, roads and floor plan, and what of that the
// save keeps. It owns its floor plan (through the space), hide-out manager, fog clearer, relic
// manager, pathfinder, road manager, squatter spawner, sequence coordinator and play log, and
// holds its actors shared with the space. It also hosts cut-scenes. The player owns it; main
// thread only. Its operations live in files by concern: Campus.cpp (record, tick, lookups),
// CampusOperations.cpp (building operations), CampusSquatters.cpp (squatters and battle
// aftermath), CampusSave.cpp (save and load), CampusDistricts.cpp (districts, sweeps),
// CampusPlacing.cpp (placing placeables), CampusCharacters.cpp (characters), CampusRoads.cpp
// (roads).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CampusContentIds.h"
#include "CutSceneInterface.h"
#include "PlayLog.h"
#include "RoadManager.h"
#include "SequenceCoordinator.h"
#include "SquatterSpawner.h"
#include "ZOPathfinder.h"
#include "common/JsonMap.h"
#include "deco/Space.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace KestrinMessages {
class Campus;
}

namespace Vrn {

class BossCharacter;
class BossGoonSquatter;
class Building;
class Character;
class District;
class FogClearer;
class GoonCharacter;
class GoonSquatter;
class HideOutManager;
class Latcher;
class Placeable;
class PrizeLadder;
class ProgressionCombatant;
class QuestBuilding;
class RecipeOffer;
class RelicManager;
class RentBuilding;
class Reward;
class Road;
class Squatter;
class TiledEntity;
class ZOActor;
class ZOActorInfo;
class ZOEvent;
class ZOFloorPlan;
class ZOPlaceable;
class ZOPlayer;
struct CharacterSpawnRequest;
struct DistrictPlacement;
struct PrizeInfo;

class Campus : public Space, public CutSceneInterface {
public:
    // Bounds, in world coordinates, around the polygon points of every available district.
    struct WorldBounds {
        float maxZ = 0.0f;
        float minZ = 0.0f;
        float minX = 0.0f;
        float maxX = 0.0f;
    };
    // Bounds, in tile coordinates, around the bounding boxes of every available district.
    struct TileBounds {
        sg::Vec2 min;
        sg::Vec2 max;
    };
    // A squatter spawn asked for by the spawner.
    struct SquatterSpawnRequest {
        bool alreadySpawned = false;
        std::string squatterId;
        bool hasSpot = false;
        sg::Vec2 spot;
    };
    // What a caller asks of buildings: the id whose info lineage is searched, and the test a
    // building must pass (none: every building passes).
    struct BuildingRequirement {
        std::string buildingId;
        std::function<bool(const Building&)> test;
    };
    // What a battle fought from the campus leaves behind.
    struct CombatAftermath {
        std::vector<std::string> heroIds;
        float heroDamageFraction = 0.0f;
        float enemyDamageFraction = 0.0f;
        const TiledEntity* location = nullptr;
        const Reward* reward = nullptr;
    };
    using Tile = std::pair<int32_t, int32_t>;

    static constexpr const char* kDefaultPlaySpace = "default";

    explicit Campus(ZOPlayer* owner);
    ~Campus() override;

    // Owner and members.
    ZOPlayer* player() const { return m_player; }
    ZOPathfinder& pathfinder() { return m_pathfinder; }
    SequenceCoordinator& sequenceCoordinator() { return m_sequenceCoordinator; }
    RoadManager& roadManager() { return m_roadManager; }
    SquatterSpawner& squatterSpawner() { return m_squatterSpawner; }
    HideOutManager& hideOutManager() { return *m_hideOutManager; }
    // Made on first use.
    RelicManager& relicManager();
    bool hasRelicManager() const { return m_relicManager != nullptr; }
    PlayLog& playLog() { return m_playLog; }
    const PlayLog& playLog() const { return m_playLog; }
    ZOFloorPlan& floorPlan() const { return *m_floorPlan; }
    FogClearer* fogClearer() const { return m_fogClearer.get(); }
    const std::string& playSpaceId() const { return m_playSpaceId; }
    const std::string& campusId() const { return m_campusId; }
    const CampusContentIds& contentIds() const { return m_contentIds; }
    const std::set<std::string>& lockedDistrictIds() const { return m_lockedDistrictIds; }
    const std::set<std::string>& unlockedDistrictIds() const { return m_unlockedDistrictIds; }
    const std::string& lastClearedDistrictId() const { return m_lastClearedDistrictId; }
    const std::vector<std::shared_ptr<District>>& pendingDistrictClears() const { return m_pendingDistrictClears; }
    const WorldBounds& worldBounds() const { return m_worldBounds; }
    const TileBounds& tileBounds() const { return m_tileBounds; }
    bool isVideoAdScreenOpen() const { return m_videoAdScreenOpen; }
    void setVideoAdScreenOpen(bool open) { m_videoAdScreenOpen = open; }
    void setPrizeCallback(std::function<void()> callback) { m_prizeCallback = std::move(callback); }

    // Time (the campus tick, ten steps) and the events of the player.
    void passTime(double seconds) override;
    // After the player has loaded.
    void refreshPlaceables() override;
    void onCampusEvent();
    // A visited friend's campus.
    bool isRemote() const override;

    // Lookups; an empty result when nothing matches.
    const std::vector<std::shared_ptr<ZOActor>>& characterList() const { return m_characters; }
    std::vector<std::shared_ptr<Character>> characters() const;
    std::set<std::string> characterIds() const;
    std::shared_ptr<Character> findCharacter(const std::string& characterId) const;
    std::shared_ptr<Character> findCharacterById(const std::string& characterId) const;
    std::vector<std::shared_ptr<Character>> charactersWithIds(const std::set<std::string>& ids) const;
    std::vector<std::shared_ptr<ZOActor>> allActors() const;
    std::shared_ptr<ZOActor> findEntityByConfigId(const std::string& id) const;
    std::shared_ptr<ZOActor> findEntityById(const std::string& id) const;
    std::vector<ZOPlaceable*> zoPlaceables() const;
    std::vector<ZOPlaceable*> zoPlaceablesOfClass(const std::string& className) const;
    // Placeables of class "Weenie" (the teaser buildings).
    std::vector<ZOPlaceable*> teaserBuildings() const;
    // Built buildings of the id (construction state 2), or every one with includeUnfinished.
    std::vector<Building*> buildingsWithId(const std::string& configId, bool includeUnfinished) const;
    std::vector<Building*> buildingsOfInfoLineage(const std::string& configId, bool includeUnfinished) const;
    std::vector<Building*> buildingsInUpgradeLineage(const std::string& baseId, bool includeUnfinished = false) const;
    // The lineage's buildings passing the requirement's test (unless skipTest); with
    // includeUnfinished also those failing it while under construction or upgrading.
    std::vector<Building*> buildingsMatching(const BuildingRequirement& requirement, bool skipTest,
                                             bool includeUnfinished) const;
    Building* firstBuildingMatching(const BuildingRequirement& requirement, bool skipTest, bool includeUnfinished) const;
    // The first placeable of class "OrderBoard"; the checked form raises without one.
    ZOPlaceable* orderBoardChecked() const;
    ZOPlaceable* orderBoard() const;
    const std::vector<std::shared_ptr<BossCharacter>>& bosses() const { return m_bosses; }
    const std::vector<std::shared_ptr<Squatter>>& squatters() const { return m_squatters; }
    const std::vector<std::shared_ptr<Squatter>>& stationarySquatters() const { return m_stationarySquatters; }
    const std::vector<std::shared_ptr<Squatter>>& posseGuards() const { return m_posseGuards; }
    const std::vector<std::shared_ptr<BossGoonSquatter>>& goonSquatters() const { return m_goonSquatters; }

    // Tiles on which an actor stands (coordinates truncated).
    bool isActorTile(float x, float y) const;
    void addActorTile(float x, float y);
    void removeActorTile(float x, float y);

    // Inventory moves of the next tick; a placeable is queued once, and leaves the queue when it
    // leaves the campus before.
    void queueInventoryMove(Placeable* placeable);
    void removePlaceable(Placeable* placeable) override;
    const std::vector<Placeable*>& pendingInventoryMoves() const { return m_pendingInventoryMoves; }
    // Removals of the next tick; a placeable is queued once.
    void queueRemoval(Placeable* placeable);
    const std::vector<Placeable*>& pendingRemovals() const { return m_pendingRemovals; }

    // Debris counts and early access.
    void addDebrisCleared(const std::string& debrisId);
    // The count of the id; the sum of all counts for "".
    int64_t debrisClearedCount(const std::string& debrisId) const;
    const std::map<std::string, int32_t>& debrisClearedCounts() const { return m_debrisClearedCounts; }
    bool hasCharacterEarlyAccess(const Character* character) const;

    // Save and load.
    virtual void save(KestrinMessages::Campus& message) const;
    virtual void load(const KestrinMessages::Campus& message);
    // Placeables that did not fit on load: exempted from the tile check and added again.
    void handleUnplaceable(const PlaceableList& placeables) override;

    // Characters.
    ZOActor* addCharacter(const std::string& characterId);
    ZOActor* doSpawnCharacter(const std::string& characterId, bool quiet, bool immediate);
    ZOActor* spawnCharacter(const CharacterSpawnRequest& request);
    ZOActor* spawnCharacterById(const std::string& characterId, bool immediate);
    // A hero's character arriving at once and quietly, wearing the hero's skin.
    ZOActor* spawnCombatantCharacter(const ProgressionCombatant& combatant);
    std::shared_ptr<GoonCharacter> spawnGoon(const std::string& goonId);
    void trackCharacterUnlock(ZOActor* actor, const ZOActorInfo* info, bool earlyAccess, int64_t characterCount);
    void removeCharacter(const std::shared_ptr<ZOActor>& actor);

    // Districts.
    void loadUnlockedDistricts(const KestrinMessages::Campus& message);
    void setUpDistricts();
    void openDistrictArea(const District& district);
    void queueDistrictsWithActiveGoal();
    void queueDistrictClear(const std::shared_ptr<District>& district);
    void clearDistrict(const std::shared_ptr<District>& district);
    void removeFogClearer();
    // The fog of a cleared district is gone: its hidden placements, roads and walk graph.
    void finishDistrictFog(const District& district);
    // Reports the placeables whose centre lies in the district to the road manager, then the
    // pathfinder, as added (attach) or removed (detach).
    void attachDistrictPlaceables(const District& district);
    void detachDistrictPlaceables(const District& district);
    bool isDistrictUnlocked(const std::string& districtId) const;
    std::shared_ptr<District> lockedDistrictWithId(const std::string& districtId) const;
    std::shared_ptr<District> lockedDistrictAt(const sg::Vec2& tile) const;
    bool isInLockedDistrict(const sg::Vec2& tile) const;
    virtual bool isInUnlockedDistrict(const sg::Vec2& tile) const;
    bool isInWalkableDistrict(const sg::Vec2& tile) const;
    virtual bool isInEventArea(const sg::Vec2& tile) const;
    bool isInEnvironmentArea(const sg::Vec2& tile) const;
    // Whether the point lies (edges included) in one of the districts of the ids.
    bool isInDistricts(const std::vector<std::string>& districtIds, const sg::Vec2& point) const;
    // Whether the district of the id allows the placeable id.
    bool districtAllowsPlaceable(const std::string& districtId, const std::string& placeableId) const;
    std::vector<std::shared_ptr<District>> lockedDistrictsWithGoal(const std::string& goalId) const;
    std::string firstLockedDistrictId() const;
    sg::Vec2 randomUnlockedTile(bool allowEvent) const;
    sg::Vec2 randomPointInDistrict(const std::string& districtId) const;
    void onEventStarted(const ZOEvent& event);
    void onEventEnded(const ZOEvent& event);

    // Squatters, bosses and the sweeps.
    std::shared_ptr<Squatter> spawnSquatter(const std::string& squatterId, bool fromSpawner, const sg::Vec2* position);
    void removeSquatter(const std::shared_ptr<Squatter>& squatter);
    void sweepActors();
    void minuteCheck();
    std::shared_ptr<Squatter> findSquatter(const std::string& squatterId) const;
    std::vector<std::shared_ptr<Squatter>> squattersWithId(const std::string& squatterId) const;
    std::vector<std::shared_ptr<BossGoonSquatter>> goonSquattersWithId(const std::string& id) const;
    int32_t squatterSpawnRecord(const std::string& groupId) const;
    bool trySpawnSquatter(const SquatterSpawnRequest& request);
    bool hasStationaryIdle(const ZOActorInfo& info) const;
    void addPosseGuard(const std::shared_ptr<Squatter>& guard);

    // Battle aftermath.
    void applyPostCombatDamage(const CombatAftermath& outcome);
    void clearBattleTargets();

    // Placing placeables.
    void placeDistrictPlaceables(const District& district, bool locked);
    Placeable* placeFromPlacement(const DistrictPlacement& placement, bool locked, bool eventPlacement);
    void applyEpisode(const std::string& episodeId);
    std::vector<Placeable*> createAndAddQuestBuilding(const std::string& configId);
    void updateQuestBuildingState(const std::string& configId, const std::string& state);
    void addBuiltBuilding(Building* building);
    // A new building put on the campus: its campus set, added to the space (fatal on taken
    // squares), its construction started and its notes registered.
    void placeNewPlaceable(Building* building);
    bool findSpotForPlaceable(ZOPlaceable* placeable, const sg::Vec2& point);
    void placeFromInventory(Building* building);
    bool storePlaceable(Placeable* placeable) override;
    bool addToInventory(Placeable* placeable) override;
    virtual bool stashPlaceable(Placeable* placeable, bool alreadyPrepared);
    void readJson(const JsonMap& json) override;
    JsonMap buildingJson(const Building& building) const;

    // Roads.
    void connectRoads();
    // Mode 0 sets, 1 clears, 2 leaves the neighbours' back-pointing flags.
    void updateRoadNeighbours(Road* road, int32_t mode, int32_t x, int32_t y);
    bool toggleRoadAt(bool placeOnly, float x, float y);

    // Purchases (CampusPurchases.cpp). Buying pays the building's price and, once paid, places
    // it and starts its construction; a from-inventory placeable is placed from the inventory
    // instead. A prize claim runs inside the next successful purchase only.
    virtual void attemptBuy(Placeable* placeable);
    // A new placeable confirmed in move mode is bought, or taken out of the inventory.
    void confirmNewPlaceable(Placeable* placeable) override;
    void attemptUpgrade(Building& building);
    void attemptBuyPrizeLadderPrize(PrizeLadder& ladder, const PrizeInfo* prize, Placeable* placeable);
    void attemptBuyEventPrize(const PrizeInfo* prize, Placeable* placeable);
    // Claims on the local player's hangouts prize ladder (its default hangouts manager).
    void attemptBuyHangoutsPrize(const PrizeInfo* prize, Placeable* placeable);
    // Asks the player to confirm the sale of a building; never on a visited campus.
    virtual void confirmSale(Placeable* placeable);
    bool hasPrizeCallback() const { return static_cast<bool>(m_prizeCallback); }

    // Building operations.
    void swapBuilding(const std::string& oldId, const std::string& newId);
    void removeMovableRoads();
    void storeAllStorable();
    // False when a footprint tile lies in the event area; else the space's test.
    bool canPlaceAt(const TiledEntity& entity, const Placeable* placeable) const override;
    // Clears the mask bits of the rectangle's tiles that lie in the event area; row i holds
    // column offset i, bit j its row offset j.
    virtual void clearEventAreaTiles(const Placeable* placeable, std::vector<std::vector<bool>>& mask,
                                     const sg::Vec2& position, const sg::Size& size) const;
    virtual void onEntityDeselected();
    int64_t lootNeed(const std::string& lootId, bool stopEarly, int64_t threshold) const;
    int64_t worthInRegularCurrency() const;
    // Placeables of class "ChestLab" and "CraftBuilding", in order.
    std::vector<ZOPlaceable*> chestLabs() const;
    void giveChestsToChestLabs(std::map<std::string, int64_t>& chests);
    std::vector<ZOPlaceable*> craftBuildings() const;
    ZOPlaceable* craftBuildingForRecipeOffer(const std::string& recipeOfferId) const;
    // An offer's level rose: every craft building (goon crafters too) takes up the new level.
    void onRecipeLevelChanged(const RecipeOffer& offer);
    int64_t goonCount(const std::string& goonId) const;
    std::shared_ptr<GoonCharacter> findFreeGoonCharacter(const std::string& actorId) const;
    std::shared_ptr<GoonSquatter> findGoonSquatterForAny(const std::set<std::string>& ids) const;
    RentBuilding* findRentBuildingWithLatcher(const std::string& latcherId, bool activeOnly) const;
    Latcher* findLatcher(const std::string& latcherId, bool activeOnly) const;
    static bool anyRentBuildingReady(Space& space);

    // Interaction locks (the order board); never below 0.
    void addInteractionLock() { ++m_interactionLocks; }
    void removeInteractionLock();
    void clearInteractionLocks() { m_interactionLocks = 0; }
    bool interactionUnlocked() const { return m_interactionLocks <= 0; }
    int32_t interactionLocks() const { return m_interactionLocks; }

    // The cut-scene interface.
    std::shared_ptr<ZOActor> spawnCutSceneActor(const std::string& characterId) override;
    std::vector<std::shared_ptr<ZOActor>> actorsOutsideCutScene() override;
    Building* firstBuildingWithId(const std::string& configId) override;
    void removeCutSceneActors() override;

protected:
    // The configured district and block ids.
    static std::set<std::string> configuredDistrictIds();
    static std::set<std::string> configuredBlockIds();
    // Gives an actor made by the campus its campus, factor and facing.
    void prepareActor(ZOActor& actor);

private:
    ZOPlayer* m_player;
    std::string m_playSpaceId = kDefaultPlaySpace;
    std::string m_campusId;
    std::set<std::string> m_lockedDistrictIds;
    std::set<std::string> m_unlockedDistrictIds;
    std::string m_lastClearedDistrictId;
    std::set<std::shared_ptr<District>> m_lockedDistricts;
    std::unique_ptr<FogClearer> m_fogClearer;
    std::unique_ptr<HideOutManager> m_hideOutManager;
    std::vector<std::shared_ptr<District>> m_pendingDistrictClears;
    WorldBounds m_worldBounds;
    TileBounds m_tileBounds;
    ZOPathfinder m_pathfinder;
    RoadManager m_roadManager;
    SquatterSpawner m_squatterSpawner;
    std::set<Tile> m_actorTiles;
    std::unique_ptr<RelicManager> m_relicManager;
    CampusContentIds m_contentIds;
    SequenceCoordinator m_sequenceCoordinator;
    PlayLog m_playLog;
    std::vector<Placeable*> m_pendingInventoryMoves;
    std::vector<Placeable*> m_pendingRemovals;
    std::vector<std::shared_ptr<ZOActor>> m_characters;
    std::vector<std::shared_ptr<Squatter>> m_squatters;
    std::vector<std::shared_ptr<Squatter>> m_stationarySquatters;
    std::vector<std::shared_ptr<BossCharacter>> m_bosses;
    std::vector<std::shared_ptr<Squatter>> m_posseGuards;
    std::vector<std::shared_ptr<BossGoonSquatter>> m_goonSquatters;
    std::map<std::string, int32_t> m_debrisClearedCounts;
    double m_minuteTimer = 60.0;
    bool m_videoAdScreenOpen = false;
    int32_t m_interactionLocks = 0;
    std::function<void()> m_prizeCallback;
    ZOFloorPlan* m_floorPlan = nullptr;
};

}  // namespace Vrn
