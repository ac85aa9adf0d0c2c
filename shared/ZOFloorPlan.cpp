#include "ZOFloorPlan.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Campus.h"
#include "PlaceableInfo.h"
#include "ZOEvent.h"
#include "ZOEventManager.h"
#include "ZOPlaceable.h"
#include "ZOPlayer.h"
#include "common/Scene/IsoMath.h"
#include "deco/Placeable.h"

namespace Vrn {

namespace {

// A placeable blocks a path when crossing it costs this much or more.
constexpr float kBlockingCost = 1000000.0f;

std::set<std::string> currentEventDistricts()
{
    std::set<std::string> ids;
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    if (!player) return ids;
    const ZOEvent* event = player->eventManager().currentEvent();
    if (event) ids.insert(event->m_eventDistrictIds.begin(), event->m_eventDistrictIds.end());
    return ids;
}

}  // namespace

ZOFloorPlan::ZOFloorPlan() : FloorPlan(false) {}

ZOFloorPlan::~ZOFloorPlan() = default;

// --- Placement search ----------------------------------------------------------------------

std::vector<std::string> ZOFloorPlan::placementDistricts(const ZOPlaceable& placeable) const
{
    const std::set<std::string> excluded = currentEventDistricts();
    std::vector<std::string> districts;
    if (const PlaceableInfo* info = placeable.info()) {
        for (const std::string& id : info->allowedBlocks)
            if (!excluded.count(id)) districts.push_back(id);
    }
    if (!districts.empty()) return districts;
    const Campus* campus = placeable.campus();
    if (!campus) return districts;
    for (const std::string& id : campus->unlockedDistrictIds())
        if (!excluded.count(id) && campus->districtAllowsPlaceable(id, placeable.getId())) districts.push_back(id);
    return districts;
}

bool ZOFloorPlan::footprintInDistricts(const SquareKey& key, const sg::Size& size, bool allowSwap,
                                       const DistrictTest& inDistricts, bool& unswapped)
{
    if (!inDistricts) return false;
    const float x = std::floor(key.x);
    const float y = std::floor(key.y);
    if (!inDistricts({x, y})) return false;
    const auto cornersIn = [&](float w, float h) {
        const float farX = std::floor(key.x + w);
        const float farY = std::floor(key.y + h);
        return inDistricts({x, farY}) && inDistricts({farX, farY}) && inDistricts({farX, y});
    };
    if (cornersIn(size.width, size.height)) {
        unswapped = true;
        return true;
    }
    if (allowSwap && cornersIn(size.height, size.width)) {
        unswapped = false;
        return true;
    }
    return false;
}

bool ZOFloorPlan::isAreaFree(const SquareKey& key, const sg::Size& size, const Placeable* placeable) const
{
    const int32_t level = currentUnlockLevel();
    const auto x0 = static_cast<int32_t>(std::floor(key.x));
    const auto x1 = static_cast<int32_t>(std::floor(key.x + size.width));
    const auto y0 = static_cast<int32_t>(std::floor(key.y));
    const auto y1 = static_cast<int32_t>(std::floor(key.y + size.height));
    for (int32_t i = x0; i < x1; ++i) {
        for (int32_t j = y0; j < y1; ++j) {
            const FloorPlanGridSquare* square = findSquare(i, j);
            if (!square || square->isBlocked(level, placeable, false)) return false;
        }
    }
    return true;
}

bool ZOFloorPlan::findPlacement(ZOPlaceable& placeable, bool nearest, const sg::Vec2& target)
{
    const std::vector<std::string> districts = placementDistricts(placeable);
    const Campus* campus = placeable.campus();
    if (districts.empty() || !campus) return false;
    return findPlacementWhere(placeable, nearest, target,
                              [campus, &districts](const sg::Vec2& point) { return campus->isInDistricts(districts, point); });
}

bool ZOFloorPlan::findPlacementWhere(ZOPlaceable& placeable, bool nearest, const sg::Vec2& target,
                                     const DistrictTest& inDistricts)
{
    sg::Size size = placeable.getRotatedFootprint();
    const PlaceableInfo* info = placeable.info();
    if (info && info->startRotated) size = sg::Size(size.height, size.width);
    const bool allowSwap = placeable.canRotate() && std::fabs(size.height - size.width) > 0.0001f;
    const bool mayTurn =
        placeable.getRotationCount() > 1 && info && info->canRotatePredicate.evaluate();

    bool found = false;
    bool turn = false;
    SquareKey best;
    float bestDistance = 0.0f;
    for (const auto& [key, square] : m_squares) {
        const float dx = key.x - target.x;
        const float dy = key.y - target.y;
        const float distance = dx * dx + dy * dy;
        if (nearest && found && !(distance < bestDistance)) continue;
        bool unswapped = true;
        if (!footprintInDistricts(key, size, allowSwap, inDistricts, unswapped)) continue;
        const bool okA = unswapped && isAreaFree(key, size, &placeable);
        const bool okB = !okA && allowSwap && mayTurn && isAreaFree(key, sg::Size(size.height, size.width), &placeable);
        if (!okA && !okB) continue;
        best = key;
        turn = okB;
        found = true;
        if (!nearest) break;
        bestDistance = distance;
    }
    if (!found) return false;
    sg::Vec2 position = placeable.getPosition();
    position.x = static_cast<float>(static_cast<int32_t>(best.x));
    placeable.setPosition(position);
    position.y = static_cast<float>(static_cast<int32_t>(best.y));
    placeable.setPosition(position);
    if (turn) placeable.rotateIfAllowed();
    return true;
}

// --- Open points ---------------------------------------------------------------------------

bool ZOFloorPlan::isInsideObstacle(const SquareKey& key) const
{
    const auto x = static_cast<int32_t>(key.x);
    const auto y = static_cast<int32_t>(key.y);
    const Placeable* a = getOccupant(x, y);
    if (!a || a->getTraversalCost() < kBlockingCost) return false;
    const auto xm = static_cast<int32_t>(key.x - 1.0f);
    const auto ym = static_cast<int32_t>(key.y - 1.0f);
    return getOccupant(xm, y) == a && getOccupant(xm, ym) == a && getOccupant(x, ym) == a;
}

sg::Vec2 ZOFloorPlan::nearestOpenPoint(const sg::Vec2& point) const
{
    sg::Vec2 best{2147483648.0f, 2147483648.0f};
    float bestDistance = IsoMath::distance(best, point);
    for (const auto& entry : m_squares) {
        const sg::Vec2 corner{entry.first.x, entry.first.y};
        const float distance = IsoMath::distance(corner, point);
        if (distance < bestDistance && !isInsideObstacle(entry.first)) {
            best = corner;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace Vrn
