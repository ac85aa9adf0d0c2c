#include "core/LocalNotification.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "common/Localization/LocalDataManager.h"
#include "core/ConfigurationSet.h"
#include "core/ServicePlatform.h"

namespace Vrn {

namespace {

std::string localized(const JsonMap& config, const char* key, const std::string& fallback)
{
    if (config.getType(key) != JsonValueType::String) return fallback;
    const std::string& token = config.getString(key);
    return token.empty() ? token : LocalDataManager::getInstance().localize(token);
}

int32_t readEnabled(const JsonMap& config, int32_t current)
{
    // A boolean "enabled" counts as 1 or 0, like a number.
    if (config.getType("enabled") == JsonValueType::Bool) return config.getBoolOr("enabled", false) ? 1 : 0;
    return config.getIntOr("enabled", current);
}

// Truncated to whole seconds, kept within the field's range.
int32_t wholeSeconds(double seconds)
{
    if (std::isnan(seconds)) return 0;
    return int32_t(std::clamp(std::trunc(seconds), double(INT32_MIN), double(INT32_MAX)));
}

}  // namespace

void LocalNotification::initFromJson(const JsonMap& config)
{
    notificationId = config.getStringOr("notificationId", notificationId);
    categoryId = config.getStringOr("categoryId", categoryId);
    priority = config.getIntOr("priority", priority);
    enabled = readEnabled(config, enabled);
    action = config.getStringOr("action", action);
    param = config.getStringOr("param", param);
    soundFile = config.getStringOr("soundFile", soundFile);
    imageFile = config.getStringOr("imageFile", imageFile);
    iconFile = config.getStringOr("iconFile", iconFile);
    stackGroup = config.getStringOr("stackGroup", stackGroup);
    message = localized(config, "message", std::string());
    title = localized(config, "title", std::string());
    shortMessage = localized(config, "shortMessage", message);
}

LocalNotificationManager::List LocalNotificationManager::selectFromBuckets(const List& sorted)
{
    const float interval = float(ServicePlatform::appConfig().getIntOr("bucketInterval", 60));
    if (sorted.empty()) return sorted;

    std::vector<List> buckets;
    int32_t origin = -1;
    float previousIndex = 0;
    for (const auto& notification : sorted) {
        if (notification->enabled == 0) continue;
        if (origin < 0) origin = notification->delay;
        const float index = std::trunc(float(notification->delay - origin) / interval);
        if (buckets.empty() || index != previousIndex) buckets.emplace_back();
        buckets.back().push_back(notification);
        previousIndex = index;
    }

    List chosen;
    for (const List& bucket : buckets) {
        std::shared_ptr<LocalNotification> best = bucket.front();
        for (const auto& member : bucket) {
            if (member->notificationId == best->notificationId) best->delay = member->delay;
            if (member->priority > best->priority) best = member;
        }
        chosen.push_back(best);
    }
    return chosen;
}

LocalNotificationManager::List LocalNotificationManager::collectNotifications() { return {}; }

void LocalNotificationManager::scheduleMessage(const std::string& messageToken, const std::string& titleToken,
                                               double delaySeconds)
{
    JsonMap config;
    config.setString("title", titleToken);
    config.setString("message", messageToken);
    LocalNotification notification;
    notification.initFromJson(config);
    notification.delay = wholeSeconds(delaySeconds);
    schedule(notification);
}

void LocalNotificationManager::schedule(const LocalNotification& notification)
{
    if (ServicePlatform::getUserDefaultBool("disable_notifications", false)) return;
    if (const auto& platform = ServicePlatform::registry().scheduleLocalNotification) platform(notification);
}

void LocalNotificationManager::cancelAll(int64_t)
{
    if (const auto& platform = ServicePlatform::registry().cancelAllLocalNotifications) platform();
}

void LocalNotificationManager::rescheduleAll()
{
    List list = collectNotifications();
    sortByFireTime(list);
    for (const auto& notification : selectFromBuckets(list)) schedule(*notification);
}

void LocalNotificationManager::loadConfig()
{
    m_config = ConfigurationSet::getInstance().takeArray("Notification", false);
}

void LocalNotificationManager::sortByFireTime(List& list)
{
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->delay < b->delay; });
}

}  // namespace Vrn
