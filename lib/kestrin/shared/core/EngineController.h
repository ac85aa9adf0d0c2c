#pragma once
// The engine's start-up driver, a process-wide singleton.

#include "common/JsonMap.h"

namespace Vrn {

class EngineController {
public:
    // Also makes the controller's save-game object reachable from the foundation.
    static EngineController& getInstance();

    // The save-game object, owned by the controller for its whole life (scripts read it
    // through Config.getSavegame).
    JsonMap& saveGameJson() { return m_saveGameJson; }

private:
    EngineController() = default;
    EngineController(const EngineController&) = delete;
    EngineController& operator=(const EngineController&) = delete;

    JsonMap m_saveGameJson;
};

}  // namespace Vrn
