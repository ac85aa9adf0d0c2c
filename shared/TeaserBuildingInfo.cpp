#include "TeaserBuildingInfo.h"

#include "common/JsonMap.h"

namespace Vrn {

void TeaserBuildingInfo::initFromJson(const JsonMap& json)
{
    BuildingInfo::initFromJson(json);
    unlockedCharacter = json.getStringOr("unlockedCharacter", std::string());
    unlockedBuilding = json.getStringOr("unlockedBuilding", std::string());
}

}  // namespace Vrn
