#include "RentBuildingComplex.h"

#include "DialogNotes.h"
#include "common/Notif/NC.h"

namespace Vrn {

void RentBuildingComplex::onSelected(bool selected)
{
    if (!isBuilt() || occupantCount() > 0) return Building::onSelected(selected);
    Notif::NC<Notif::Generic>::instance().post(ShowBuildingComplexModalNote{this});
}

}  // namespace Vrn
