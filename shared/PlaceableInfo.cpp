#include "PlaceableInfo.h"

#include "PlaceableClassNames.h"
#include "common/JsonMap.h"
#include "math/JsonTraitsMath.h"

namespace Vrn {

namespace {

LocalizedText textOf(const JsonMap& json, const char* key)
{
    return LocalizedText(json.getString(key).c_str());
}

}  // namespace

PlaceableInfo::PlaceableInfo() : canRotatePredicate(Predicate::alwaysFalse) {}

PlaceableInfo::~PlaceableInfo() = default;

void PlaceableInfo::initFromJson(const JsonMap& json)
{
    id = json.getStringOr("id", id);
    modelName = json.getStringOr("modelName", modelName);
    allowedBlocks.clear();
    const JsonArray blocks = json.getArray("allowedBlocks");
    for (std::size_t i = 0; i < blocks.getSize(); ++i)
        if (blocks.getType(i) == JsonValueType::String) allowedBlocks.push_back(blocks.getString(i));
    name = textOf(json, "name");
    shortName = textOf(json, "shortName");
    canMove = json.getBoolOr("canMove", true);
    className = json.getString("class");
    shopCellImage = json.getStringOr("shopCellImage", shopCellImage);
    thumbnailName = json.getStringOr("thumbnailName", thumbnailName);
    if (thumbnailName.empty()) thumbnailName = json.getString("shopCellImage");
    unlockInfo = json.getStringOr("unlockInfo", unlockInfo);
    sortOrder = json.getIntOr("sortOrder", sortOrder);
    isFeatured = json.getBoolOr("isFeatured", isFeatured);

    // A decoration turns unless told otherwise; a predicate text decides alone.
    const bool isDecoration = json.getString("class") == PlaceableClass::kDecoration;
    const bool canRotate = json.getBoolOr("canRotate", isDecoration);
    canRotatePredicate = jsonGetStringOr(json, "canRotatePredicate", Predicate{std::string(), canRotate});

    startRotated = json.getBoolOr("startRotated", startRotated);
    isPassable = json.getBoolOr("isPassable", isPassable);
    canBeBoughtRepeatedly = json.getBoolOr("canBeBoughtRepeatedly", canBeBoughtRepeatedly);
    sellPrice = json.getInt64Or("sellPrice", sellPrice);
    unlockedAtLevel = json.getIntOr("unlockedAtLevel", unlockedAtLevel);
    upgradeLockPredicate = json.getStringOr("upgradeLockPredicate", upgradeLockPredicate);
    lockedReason = textOf(json, "lockedReason");
    unlockedWithDistrict = json.getStringOr("unlockedWithDistrict", unlockedWithDistrict);
    unlockedWithQuest = json.getStringOr("unlockedWithQuest", unlockedWithQuest);
    unlockedDisplaySortOrder = json.getIntOr("unlockedDisplaySortOrder", unlockedDisplaySortOrder);
    unlockedButHidden = json.getBoolOr("unlockedButHidden", unlockedButHidden);
    purchaseXP = json.getIntOr("purchaseXP", purchaseXP);
    // A missing offset is (0, 0), whatever an earlier read gave.
    tooltipOffset = json.getOr<sg::Vec2>("tooltipOffset", sg::Vec2());
    useTileMapping = json.getBoolOr("useTileMapping", useTileMapping);
    footprint = json.getOr<sg::Vec2>("footprint", sg::Vec2());
    hideFromShop = json.getBoolOr("hideFromShop", hideFromShop);
    flavorText = textOf(json, "flavorText");

    // The perimeter waypoint: the far corner, moved back along x (n < 0) or y (n > 0).
    const int32_t perimeter = json.getIntOr("perimeterWaypoint", 0);
    perimeterWaypointOffset = float(perimeter);
    perimeterWaypoint = footprint;
    if (perimeter < 0) perimeterWaypoint.x = footprint.x + float(perimeter);
    if (perimeter > 0) perimeterWaypoint.y = footprint.y - float(perimeter);

    tooltipHeightOffset = json.getIntOr("tooltipHeightOffset", 0);
    walkable = json.getBoolOr("walkable", false);
    complementary = json.getBoolOr("complementary", complementary);
    const JsonArray waypoints = json.getArray("pathWaypoints");
    pathWaypoints.reserve(pathWaypoints.size() + waypoints.getSize());
    for (std::size_t i = 0; i < waypoints.getSize(); ++i)
        if (waypoints.getType(i) == JsonValueType::Array) pathWaypoints.push_back(waypoints.getOr<sg::Vec2>(i, sg::Vec2()));
    canStore = json.getBoolOr("canStore", canStore);
}

}  // namespace Vrn
