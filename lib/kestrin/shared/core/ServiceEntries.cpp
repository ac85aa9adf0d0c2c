#include "core/ServiceEntries.h"

#include "core/ActionPerformer.h"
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
}

}  // namespace Vrn
