#include "save/BuildingRecord.h"

#include <algorithm>
#include <cmath>

#include "common/CLog.h"
#include "save/SaveChain.h"

#include <utility>

namespace Vrn {

void BuildingRecord::write(KestrinMessages::Entity& entity) const
{
    auto& out = SaveChain::building(entity);
    out.set_build_state(state);
    out.set_timer_remaining(static_cast<int64_t>(std::ceil(timerRemaining)));
    out.set_upgrade_in_progress(upgradeInProgress);
    if (facadeId) out.set_facade_id(*facadeId);
}

BuildingRecord::Load BuildingRecord::read(const KestrinMessages::Entity& entity, const Config& config)
{
    const auto& in = SaveChain::building(std::as_const(entity));
    Load load;
    load.upgradeInProgress = in.upgrade_in_progress();
    load.state = in.build_state();
    if (load.upgradeInProgress && !config.upgradeConstructionTime) {
        VRN_CLOG("Missing upgrade in loadValues: building %s is no longer upgradable; upgrade dropped",
                 entity.id().c_str());
        load.upgradeInProgress = false;
    }
    if (load.state == UnderConstruction || load.state == Upgrading) {
        const bool ofUpgrade = load.state == Upgrading && config.upgradeConstructionTime;
        load.timerTotal = ofUpgrade ? *config.upgradeConstructionTime : config.constructionTime;
        load.timerRemaining = static_cast<double>(in.timer_remaining());
    }
    load.playConstructionSequence =
        load.state == UnderConstruction || load.state == ReadyToFinish || load.state == Upgrading;
    load.showUpgradeModel = load.upgradeInProgress;
    if (in.has_facade_id()) {
        const auto& passing = config.passingFacades;
        if (std::find(passing.begin(), passing.end(), in.facade_id()) != passing.end()) load.facadeId = in.facade_id();
    }
    return load;
}

}  // namespace Vrn
