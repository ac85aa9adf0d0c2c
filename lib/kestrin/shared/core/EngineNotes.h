#pragma once
// Notes the engine controller posts on the notification centre.

#include <string>

#include "common/NeededWantedInterface.h"

namespace Vrn {

struct WantedFilesComplete {};
struct StartUpCompleteNote {};
struct SavedGame {
    bool success = false;
    bool throttled = false;
};
struct OnGamePausedNote {};
struct ShortSleepNote {
    double secondsAway = 0;
};
struct MemoryWarning {};
struct ScreenOrientation {};

namespace QVEventTracking::BizIntQVEvent {
// Heard by the services library's business-event tracker.
struct APP_INIT_START {};
struct APP_INIT_END {};
struct SESSION_DATA {
    std::string pushToken;
};
}  // namespace QVEventTracking::BizIntQVEvent

}  // namespace Vrn
