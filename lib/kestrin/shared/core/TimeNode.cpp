#include "core/TimeNode.h"

#include <exception>

#include "common/Error.h"
#include "common/Tracking.h"
#include "core/ConfigurationSet.h"
#include "core/EngineController.h"
#include "core/EngineServices.h"
#include "core/GameInterface.h"

namespace Vrn {
namespace {

// Whole seconds; -1 until read from the configuration.
int32_t g_saveInterval = -1;
int32_t g_eventsInterval = -1;
int32_t g_gameEventsInterval = -1;

sg::SEL_SCHEDULE selector(void (TimeNode::*method)(float))
{
    return static_cast<sg::SEL_SCHEDULE>(method);
}

}  // namespace

TimeNode::TimeNode(EngineController& controller) : m_controller(controller)
{
    init();
    scheduleMethod(selector(&TimeNode::tick), 0.0f);
}

TimeNode::~TimeNode() = default;

void TimeNode::tick(float dt)
{
    try {
        m_controller.tick(dt);
    } catch (const std::exception& e) {
        Error::showError("ENGINE_TIMENODE_PASSTIME_ERROR", e.what());
    }
}

void TimeNode::startPeriodicTimers()
{
    const JsonMap server = ConfigurationSet::getInstance().getMap("Server", true);
    if (g_saveInterval == -1) g_saveInterval = server.getIntOr("PeriodicBackgroundSaveFrequency", kDefaultSaveInterval);
    if (g_eventsInterval == -1) g_eventsInterval = server.getIntOr("PeriodicEventsSaveFrequency", kDefaultEventsInterval);
    if (g_gameEventsInterval == -1)
        g_gameEventsInterval = server.getIntOr("PeriodicSendGameEventsFrequency", kDefaultGameEventsInterval);
    scheduleMethod(selector(&TimeNode::periodicSave), static_cast<float>(g_saveInterval));
    scheduleMethod(selector(&TimeNode::periodicEvents), static_cast<float>(g_eventsInterval));
    scheduleMethod(selector(&TimeNode::periodicGameEvents), static_cast<float>(g_gameEventsInterval));
}

void TimeNode::setSaveInterval(int32_t seconds)
{
    if (seconds <= 0) seconds = kDefaultSaveInterval;
    if (seconds == g_saveInterval) return;
    g_saveInterval = seconds;
    unscheduleMethod(selector(&TimeNode::periodicSave));
    scheduleMethod(selector(&TimeNode::periodicSave), static_cast<float>(g_saveInterval));
}

void TimeNode::periodicSave(float)
{
    try {
        const auto& game = m_controller.getGame();
        if (game && game->isPeriodicSaveAllowed()) m_controller.saveGame(false, nullptr);
    } catch (const std::exception& e) {
        Error::showError("ENGINE_TIMENODE_SAVE_ERROR", e.what());
    }
}

void TimeNode::periodicEvents(float)
{
    try {
        if (auto& flush = engineServices().flushAnalytics) flush();
        else if (Tracking::EventTracker* tracker = Tracking::tracker()) tracker->sendNow();
    } catch (const std::exception& e) {
        Error::showError("ENGINE_TIMENODE_EVENT_ERROR", e.what());
    }
}

void TimeNode::periodicGameEvents(float)
{
    try {
        if (const auto& game = m_controller.getGame()) game->sendGameEvents();
    } catch (const std::exception& e) {
        Error::showError("ENGINE_TIMENODE_GAMEEVENT_ERROR", e.what());
    }
}

int32_t TimeNode::saveInterval() { return g_saveInterval; }
int32_t TimeNode::eventsInterval() { return g_eventsInterval; }
int32_t TimeNode::gameEventsInterval() { return g_gameEventsInterval; }

void TimeNode::resetIntervalsForTesting()
{
    g_saveInterval = g_eventsInterval = g_gameEventsInterval = -1;
}

}  // namespace Vrn
