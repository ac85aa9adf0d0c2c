#pragma once
// Local notifications. This platform shows none by itself: the layer keeps each scheduled
// notification as the phone would (id, fire time, alert, sound, badge and the user information
// "notificationID", "action" and "param"), and firing one (from a test or a desktop notifier)
// hands its "action" and "param" to the engine.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Vrn {
class LocalNotification;
}

namespace Vrn::PlatformUtils {

// The sound of a notification whose soundFile is empty.
inline constexpr const char* kDefaultNotificationSound = "default";

struct ScheduledNotification {
    int64_t fireTime = 0;  // seconds since 1970
    std::string alertBody;
    std::string alertAction;
    std::string soundName;
    int32_t badgeNumber = 0;
    std::map<std::string, std::string> userInfo;
};

// Fire time now plus the delay; alert body the message; alert action "View".
void scheduleLocalNotification(const LocalNotification& notification);
void cancelAllLocalNotifications();
const std::vector<ScheduledNotification>& scheduledLocalNotifications();
// Fires, in fire-time order, every notification due at the time: each leaves the schedule and
// its action goes to the engine. Returns how many fired.
int fireDueLocalNotifications(int64_t now);

// Registers this platform's user defaults and local notifications with the engine's services
// (the engine controller's reset cancels through the same schedule).
void registerServicePlatform();

}  // namespace Vrn::PlatformUtils
