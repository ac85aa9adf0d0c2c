// Roads on the campus: the neighbour flags of the roads and the play area's road tool.
#include "Campus.h"

#include <cmath>
#include <memory>

#include "DialogNotes.h"
#include "PlaceableClassNames.h"
#include "Road.h"
#include "RoadManager.h"
#include "ZOPlaceable.h"
#include "ZOPlaceableManager.h"
#include "ZOSoundManager.h"
#include "common/Notif/NC.h"
#include "deco/FloorPlan.h"

namespace Vrn {

namespace {

// The placeable the road tool lays.
constexpr const char* kRoadId = "road";
// A fixed path the player cannot edit.
constexpr const char* kQuadClass = "quad";

enum RoadNeighbourMode : int32_t { SetBackFlags = 0, ClearBackFlags = 1, KeepBackFlags = 2 };

template <class Note>
void post(const Note& note)
{
    Notif::NC<Notif::Generic>::instance().post(note);
}

}  // namespace

void Campus::updateRoadNeighbours(Road* road, int32_t mode, int32_t x, int32_t y)
{
    const int32_t cellWidth = RoadManager::cellWidth();
    const int32_t cellHeight = RoadManager::cellHeight();
    Road::Neighbours present{};
    for (int i = 0; i < Road::kNeighbourCount; ++i) {
        const Road::NeighbourOffset& offset = Road::kNeighbourOffsets[static_cast<std::size_t>(i)];
        auto* neighbour = dynamic_cast<Road*>(
            getFloorPlan()->getOccupant(x + offset.dx * cellWidth, y + offset.dy * cellHeight));
        if (!neighbour) continue;
        present[static_cast<std::size_t>(i)] = true;
        if (mode == SetBackFlags) neighbour->setNeighbour(offset.backIndex, true);
        else if (mode == ClearBackFlags) neighbour->setNeighbour(offset.backIndex, false);
    }
    if (road) road->setNeighbours(present);
}

void Campus::connectRoads()
{
    // A copy: the neighbour upkeep posts notes whose subscribers may change the list.
    const PlaceableList roads = getPlaceablesWithClass(PlaceableClass::kRoad);
    for (Placeable* placeable : roads) {
        const sg::Vec2 position = placeable->getPosition();
        updateRoadNeighbours(dynamic_cast<Road*>(placeable), KeepBackFlags, static_cast<int32_t>(position.x),
                             static_cast<int32_t>(position.y));
    }
}

bool Campus::toggleRoadAt(bool placeOnly, float x, float y)
{
    FloorPlan& plan = *getFloorPlan();
    int32_t tileX = static_cast<int32_t>(std::floor(x));
    int32_t tileY = static_cast<int32_t>(std::floor(y));
    if (isInLockedDistrict(sg::Vec2(float(tileX) + 0.5f, float(tileY) + 0.5f)) || !plan.hasSquare(tileX, tileY))
        return false;

    // Snapped to the road grid.
    const int32_t cellWidth = RoadManager::cellWidth();
    const int32_t cellHeight = RoadManager::cellHeight();
    tileX = static_cast<int32_t>(std::floor(float(tileX) / float(cellWidth))) * cellWidth;
    tileY = static_cast<int32_t>(std::floor(float(tileY) / float(cellHeight))) * cellHeight;
    const sg::Vec2 tile(static_cast<float>(tileX), static_cast<float>(tileY));
    ZOSoundManager& sounds = ZOSoundManager::instance();
    Placeable* standing = plan.getOccupant(tileX, tileY);

    if (!standing) {
        std::unique_ptr<ZOPlaceable> placeable(ZOPlaceableManager::instance().newObjectForId(kRoadId));
        placeable->onCreated();
        placeable->setPosition(tile);
        placeable->setCampus(this);
        if (!plan.canPlaceAt(tile, placeable->getRotatedFootprint(), placeable.get(), false)) {
            placeable.reset();
            sounds.onEvent("InvalidRoadPlacement", "");
            post(InvalidRoadPlaced{tile});
            return true;
        }
        ZOPlaceable* added = placeable.release();
        addPlaceable(added);
        sounds.onEvent("RoadPlaced", "");
        updateRoadNeighbours(dynamic_cast<Road*>(added), SetBackFlags, tileX, tileY);
        return true;
    }

    auto* standingPlaceable = dynamic_cast<ZOPlaceable*>(standing);
    const bool movable = standingPlaceable ? standingPlaceable->canMove() : standing->isMovable();
    if (standing->getClassName() == PlaceableClass::kRoad && !placeOnly && movable) {
        removePlaceable(standing);
        sounds.onEvent("RoadDestroyed", "");
        updateRoadNeighbours(nullptr, ClearBackFlags, tileX, tileY);
        return true;
    }

    sounds.onEvent("InvalidRoadPlacement", "QuadPath");
    post(InvalidRoadPlaced{tile});
    if (!movable && (standing->isLikeRoad() || standing->getClassName() == kQuadClass))
        post(ShowHUDDialogueNote{"cantEditQuadPaths"});
    return false;
}

}  // namespace Vrn
