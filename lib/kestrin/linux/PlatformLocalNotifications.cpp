#include "PlatformLocalNotifications.h"

#include <algorithm>
#include <chrono>

#include "PlatformLaunchAction.h"
#include "PlatformUtils.h"
#include "core/EngineServices.h"
#include "core/LocalNotification.h"
#include "core/ServicePlatform.h"

namespace Vrn::PlatformUtils {

namespace {

std::vector<ScheduledNotification>& schedule()
{
    static std::vector<ScheduledNotification> list;
    return list;
}

int64_t secondsNow()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

void scheduleLocalNotification(const LocalNotification& notification)
{
    ScheduledNotification entry;
    entry.fireTime = secondsNow() + notification.delay;
    entry.alertBody = notification.message;
    entry.alertAction = "View";
    entry.soundName = notification.soundFile.empty() ? kDefaultNotificationSound : notification.soundFile;
    entry.badgeNumber = notification.badgeNumber;
    entry.userInfo = {{"notificationID", notification.notificationId},
                      {"action", notification.action},
                      {"param", notification.param}};
    schedule().push_back(std::move(entry));
}

void cancelAllLocalNotifications() { schedule().clear(); }

const std::vector<ScheduledNotification>& scheduledLocalNotifications() { return schedule(); }

int fireDueLocalNotifications(int64_t now)
{
    auto& list = schedule();
    const auto firstDue =
        std::stable_partition(list.begin(), list.end(), [&](const ScheduledNotification& n) { return n.fireTime > now; });
    std::vector<ScheduledNotification> due(std::make_move_iterator(firstDue), std::make_move_iterator(list.end()));
    list.erase(firstDue, list.end());
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
    for (const auto& n : due) deliverLaunchAction(n.userInfo.at("action"), n.userInfo.at("param"));
    return int(due.size());
}

void registerServicePlatform()
{
    auto& services = ServicePlatform::registry();
    services.getUserDefaultBool = getUserDefaultBool;
    services.setUserDefaultBool = setUserDefaultBool;
    services.synchronizeUserDefaults = [] {};  // every change is written at once
    services.scheduleLocalNotification = scheduleLocalNotification;
    services.cancelAllLocalNotifications = cancelAllLocalNotifications;
    engineServices().cancelAllLocalNotifications = cancelAllLocalNotifications;
}

}  // namespace Vrn::PlatformUtils
