#pragma once
// A teaser building's record (class "Weenie"): the building keys, then the character and the
// building that the teaser stands for ("unlockedCharacter", "unlockedBuilding"; empty when
// absent). Its other keys come with teaser buildings.

#include <string>

#include "BuildingInfo.h"

namespace Vrn {

class TeaserBuildingInfo : public BuildingInfo {
public:
    void initFromJson(const JsonMap& json) override;

    std::string unlockedCharacter;
    std::string unlockedBuilding;
};

}  // namespace Vrn
