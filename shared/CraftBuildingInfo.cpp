#include "CraftBuildingInfo.h"

#include "CrafterExt.h"
#include "common/JsonMap.h"

namespace Vrn {

void CraftBuildingInfo::initFromJson(const JsonMap& json)
{
    BuildingInfo::initFromJson(json);
    const std::string named = json.getStringOr("crafterExt", "");
    CrafterExtFactory& factory = CrafterExtFactory::instance();
    crafterExt = named.empty() ? factory.createForBuilding(json) : factory.getConfig(named);
}

}  // namespace Vrn
