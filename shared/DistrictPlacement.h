#pragma once
// One placement of a district: a placeable the district puts on the campus, read from an entry
// of its map data's "placeableData". A plain value.

#include <cstdint>
#include <string>

#include "math/Vec2.h"

namespace Vrn {

class JsonMap;

struct DistrictPlacement {
    // Reads the entry; hiddenInFog comes from the placeable's record (a building record whose
    // "showInFog" is false).
    static DistrictPlacement fromJson(const JsonMap& entry);

    std::string id;
    std::string className;  // "class"
    // Placed only when this live-event episode starts; empty: placed with the district.
    std::string addEpisodeId;
    std::string removeEpisodeId;
    sg::Vec2 pos;
    bool rotated = false;
    bool landmark = false;
    bool hiddenInFog = false;
    bool districtLandmark = false;
    bool canMove = true;
    bool ignoreTileCheck = true;
    int32_t status = 2;
};

}  // namespace Vrn
