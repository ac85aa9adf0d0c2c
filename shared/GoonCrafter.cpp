#include "GoonCrafter.h"

#include "DialogNotes.h"
#include "ZOSoundManager.h"
#include "common/Notif/NC.h"

namespace Vrn {

void GoonCrafter::onSelected(bool selected)
{
    if (!isBuilt()) return CraftBuilding::onSelected(selected);
    ZOSoundManager::instance().onEvent("BuildingTapped", getId(), "building");
    Notif::NC<Notif::Generic>::instance().post(ShowGoonCrafterModalNote{this, std::string()});
}

}  // namespace Vrn
