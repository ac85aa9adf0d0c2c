#include "Decoration.h"

#include <limits>

#include "BuildingInfo.h"
#include "BuildingNotes.h"
#include "UpdateProgressHelper.h"
#include "ZOPlayer.h"
#include "ZOSoundManager.h"
#include "ZOTracking.h"
#include "common/Notif/NC.h"

namespace Vrn {

Decoration::Decoration()
{
    m_canMultiPlace = true;
}

Decoration::~Decoration() = default;

void Decoration::startConstruction()
{
    m_state = Built;
    m_timer.reset(0.0, std::numeric_limits<double>::max());
    notifyImageChanged();
    notifyTooltipChanged();
    Notif::NC<Notif::Generic>::instance().post(BuildingOpenedNote{this, false});
    ZOSoundManager::instance().onEvent("DecoComplete", getId(), "decoration");
    updateObjectiveProgress("decorationBuilt", getId(), 1, 0);

    ZOTrackingInfo tracking;
    tracking.m_name = "buildDeco";
    tracking.m_object = m_buildingInfo ? m_buildingInfo->m_baseId : getId();
    tracking.m_taxonomy[0] = trackingCategory();
    const Wallet::spendResult spend = player()->lastSpend();
    tracking.m_spend = &spend;
    ZOTracking::instance().trackEvent(tracking);
}

}  // namespace Vrn
