#include "ResearchBuildingInfo.h"

#include "CrafterExt.h"
#include "common/JsonMap.h"

namespace Vrn {

void ResearchBuildingInfo::initFromJson(const JsonMap& json)
{
    BuildingInfo::initFromJson(json);
    const std::string named = json.getStringOr("crafterExt", "");
    crafterExt = named.empty() ? nullptr : CrafterExtFactory::instance().getConfig(named);
}

}  // namespace Vrn
