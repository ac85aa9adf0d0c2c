#pragma once
// The scene-graph node through which the scheduler drives the engine: the engine tick every
// frame and three periodic jobs (background save, analytics flush, the game's event sending).
// Each call is guarded: an exception becomes an error modal with the call's own title.

#include <cstdint>

#include "2d/Node.h"

namespace Vrn {

class EngineController;

class TimeNode : public sg::Node {
public:
    static constexpr int32_t kDefaultSaveInterval = 60;
    static constexpr int32_t kDefaultEventsInterval = 30;
    static constexpr int32_t kDefaultGameEventsInterval = 30;

    // Schedules tick every frame.
    explicit TimeNode(EngineController& controller);
    ~TimeNode() override;

    void tick(float dt);
    // Reads the intervals once per process ("Server" section) and schedules the periodic jobs.
    void startPeriodicTimers();
    // 0 or less means 60; another value restarts the save countdown.
    void setSaveInterval(int32_t seconds);

    void periodicSave(float elapsed);
    void periodicEvents(float elapsed);
    void periodicGameEvents(float elapsed);

    static int32_t saveInterval();
    static int32_t eventsInterval();
    static int32_t gameEventsInterval();
    // Marks the intervals unread (tests).
    static void resetIntervalsForTesting();

private:
    EngineController& m_controller;
};

}  // namespace Vrn
