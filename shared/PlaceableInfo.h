#pragma once
// The configuration record of one kind of campus placeable (building, decoration, road, debris,
// teaser), read from its entry of the "Placeable" section. The root of the record family: the
// building records derive from it and read these keys first. Records are made and cached by
// PlaceableInfoFactory; placeables and screens read the fields directly.

#include <cstdint>
#include <string>
#include <vector>

#include "Predicate.h"
#include "common/Localization/LocalDataManager.h"
#include "math/Vec2.h"

namespace Vrn {

class JsonMap;

class PlaceableInfo {
public:
    PlaceableInfo();
    virtual ~PlaceableInfo();

    // Reads the record's keys. A key that is missing keeps the field's value unless the field
    // names its own default; subclasses call this before reading their own keys.
    virtual void initFromJson(const JsonMap& json);

    // Identity and names.
    std::string id;
    std::string className;  // "class"
    LocalizedText name;
    LocalizedText shortName;
    std::string shopCellImage;
    // "thumbnailName", else the record's "shopCellImage".
    std::string thumbnailName;
    std::string unlockInfo;
    std::string modelName;

    // Shop, unlocking and rotation.
    int32_t sortOrder = 0;
    bool isFeatured = false;
    // The rotate rule: a "canRotatePredicate" text decides alone; otherwise "canRotate", which a
    // "Decoration" defaults to true.
    Predicate canRotatePredicate;
    bool startRotated = false;
    bool isPassable = false;
    bool canBeBoughtRepeatedly = false;
    int32_t unlockedAtLevel = 0;
    std::string upgradeLockPredicate;
    LocalizedText lockedReason;
    std::string unlockedWithDistrict;
    std::string unlockedWithQuest;
    int32_t unlockedDisplaySortOrder = 0;
    bool unlockedButHidden = false;
    int32_t purchaseXP = 0;
    int64_t sellPrice = 0;
    bool hideFromShop = false;
    LocalizedText flavorText;

    // Placement on the campus (tiles).
    sg::Vec2 tooltipOffset;
    int32_t tooltipHeightOffset = 0;
    float perimeterWaypointOffset = 0.0f;
    // A corner of the footprint chosen by "perimeterWaypoint" (0: the far corner).
    sg::Vec2 perimeterWaypoint;
    sg::Vec2 footprint;
    bool canMove = true;
    bool walkable = false;
    bool useTileMapping = false;
    bool complementary = false;
    bool canStore = false;
    std::vector<std::string> allowedBlocks;
    std::vector<sg::Vec2> pathWaypoints;
};

}  // namespace Vrn
