#include "core/EngineController.h"

#include "common/Hooks.h"

namespace Vrn {

EngineController& EngineController::getInstance()
{
    static EngineController* instance = [] {
        auto* controller = new EngineController();
        Hooks::registry().saveGameJson = []() -> JsonMap& { return getInstance().saveGameJson(); };
        return controller;
    }();
    return *instance;
}

}  // namespace Vrn
