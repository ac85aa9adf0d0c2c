#pragma once
// Local notifications: the reminder record read from configuration, and the manager that keeps
// at most one notification per time bucket (the one of highest priority) and hands those to the
// platform. The game's manager derives from it and supplies the candidates.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/JsonMap.h"

namespace Vrn {

class LocalNotification {
public:
    LocalNotification() = default;
    virtual ~LocalNotification() = default;
    // Reads notificationId, categoryId, priority, enabled, action, param, soundFile, imageFile,
    // iconFile, stackGroup, message, title and shortMessage; texts are localisation tokens.
    virtual void initFromJson(const JsonMap& config);

    std::string notificationId;
    std::string categoryId;
    std::string message;
    std::string title;
    std::string action;  // performed when the user opens the notification
    std::string param;
    std::string soundFile;  // empty: the platform's default sound
    std::string imageFile;
    std::string iconFile;
    std::string shortMessage;
    int32_t priority = 0;
    int32_t delay = 0;  // seconds from scheduling to firing
    int32_t badgeNumber = 1;
    int32_t enabled = 0;
    std::string stackGroup;
    // Filled by the game from its stack-group configuration; copied with the record.
    int64_t stackingValue = 0;
    std::array<std::string, 3> stackingTexts;
};

class LocalNotificationManager {
public:
    using List = std::vector<std::shared_ptr<LocalNotification>>;

    LocalNotificationManager() = default;
    virtual ~LocalNotificationManager() = default;

    // One notification per bucket of "bucketInterval" seconds, the first of the highest
    // priority; the list must be sorted by delay.
    virtual List selectFromBuckets(const List& sorted);
    // The notifications that could be scheduled now (none here; the game's manager has them).
    virtual List collectNotifications();
    // Schedules one notification of the two tokens after the delay.
    virtual void scheduleMessage(const std::string& messageToken, const std::string& titleToken, double delaySeconds);
    // Hands the notification to the platform unless "disable_notifications" is set.
    virtual void schedule(const LocalNotification& notification);
    virtual void cancelAll(int64_t time);
    // Collect, sort, select, schedule.
    virtual void rescheduleAll();
    // Takes the required configuration section "Notification".
    virtual void loadConfig();

    static void sortByFireTime(List& list);

    const JsonArray& config() const { return m_config; }

private:
    JsonArray m_config;
};

}  // namespace Vrn
