#include "core/ServiceEntries.h"

#include "core/ActionPerformer.h"
#include "core/AliasStore.h"
#include "core/EngineServices.h"
#include "core/PerformanceTimer.h"
#include "core/SoundManager.h"

namespace Vrn {

void registerServiceEntries()
{
    auto& services = engineServices();
    services.registerEngineActions = [] { ActionPerformer::registerEngineActions(); };
    services.performAction = [](const std::string& action, const std::string& param) {
        ActionPerformer::performAction(action, param);
    };
    SoundManager::getInstance();
    services.applyMuteSettings = [] { SoundManager::getInstance()->applyMuteSettings(); };
    services.measureFrame = [](float) { PerfTable::getInstance().onFrame(); };
    // The alias store: a logout forgets the identity; the community id is its own.
    services.clearIdentity = [] { Identity::AliasStore::getInstance().clearIdentity(); };
    services.communityId = [] { return Identity::AliasStore::getInstance().getCommunityId(); };
}

}  // namespace Vrn
