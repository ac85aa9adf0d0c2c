#include "BuildingHint.h"

#include "PlaceableInfo.h"
#include "PlaceableInfoFactory.h"

namespace Vrn {

BuildingHint::BuildingHint(const std::string& placeableId) : m_placeableId(placeableId)
{
    PlaceableInfoFactory& factory = PlaceableInfoFactory::instance();
    if (placeableId.empty() || !factory.hasConfig(placeableId)) return;
    PlaceableInfo* record = factory.getConfig(placeableId);
    m_imageName = record->thumbnailName;
    m_text = record->name.get();
}

bool BuildingHint::go()
{
    performGoAction();
    return true;
}

}  // namespace Vrn
