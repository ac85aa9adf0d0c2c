#pragma once
// A craft building's (and goon crafter's) record: the building keys and its crafter extension.

#include "BuildingInfo.h"

namespace Vrn {

struct CrafterExt;

class CraftBuildingInfo : public BuildingInfo {
public:
    // The building keys, then the extension named by "crafterExt", else one read from this entry.
    void initFromJson(const JsonMap& json) override;

    CrafterExt* crafterExt = nullptr;  // owned by the crafter extension table
};

}  // namespace Vrn
