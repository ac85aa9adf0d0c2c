#include "ResearchBuilding.h"

#include "DialogNotes.h"
#include "ZOSoundManager.h"
#include "common/Notif/NC.h"

namespace Vrn {

void ResearchBuilding::onSelected(bool selected)
{
    if (!isBuilt()) return Building::onSelected(selected);
    ZOSoundManager::instance().onEvent("BuildingTapped", getId(), "building");
    Notif::NC<Notif::Generic>::instance().post(ShowResearchBuildingModalNote{this, std::string()});
}

}  // namespace Vrn
