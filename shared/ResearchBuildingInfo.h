#pragma once
// A research building's record: the building keys and the crafter extension named by
// "crafterExt" (its animation and tooltip images); none when the key is absent.

#include "BuildingInfo.h"

namespace Vrn {

struct CrafterExt;

class ResearchBuildingInfo : public BuildingInfo {
public:
    void initFromJson(const JsonMap& json) override;

    CrafterExt* crafterExt = nullptr;  // owned by the crafter extension table
};

}  // namespace Vrn
