#include "PlatformShortcuts.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "PlatformLaunchAction.h"
#include "core/QuickLaunchItem.h"

namespace Vrn::PlatformUtils {

namespace {

std::vector<ShortcutItem>& installed()
{
    static std::vector<ShortcutItem> items;
    return items;
}

constexpr std::array<std::string_view, 29> kSystemIcons = {
    "compose",  "play",     "pause",        "add",          "location", "search",     "share",    "prohibit",
    "contact",  "home",     "markLocation", "favorite",     "love",     "cloud",      "invitation", "confirmation",
    "mail",     "message",  "date",         "time",         "capturePhoto", "captureVideo", "task", "taskCompleted",
    "alarm",    "bookmark", "shuffle",      "audio",        "update"};

}  // namespace

bool isSystemShortcutIcon(const std::string& name)
{
    return std::find(kSystemIcons.begin(), kSystemIcons.end(), name) != kSystemIcons.end();
}

void setShortcutItems(bool enabled)
{
    std::vector<ShortcutItem> items;
    if (enabled) {
        for (const QuickLaunchItem& item : QuickLaunchItemManager::getInstance().items()) {
            ShortcutItem shortcut;
            shortcut.type = item.objectId;
            shortcut.title = item.title;
            shortcut.subtitle = item.subtitle;
            if (item.icon.find('.') != std::string::npos)
                shortcut.templateImage = item.icon;
            else if (isSystemShortcutIcon(item.icon))
                shortcut.systemIcon = item.icon;
            shortcut.userInfo = {{"action", item.action}, {"param", item.param}};
            items.push_back(std::move(shortcut));
        }
    }
    installed() = std::move(items);
}

const std::vector<ShortcutItem>& shortcutItems() { return installed(); }

bool pickShortcut(const std::string& type)
{
    const auto& items = installed();
    const auto it = std::find_if(items.begin(), items.end(), [&](const ShortcutItem& s) { return s.type == type; });
    if (it == items.end()) return false;
    // Copies: the handler may replace the installed set.
    const std::string action = it->userInfo.at("action");
    const std::string param = it->userInfo.at("param");
    deliverLaunchAction(action, param);
    return true;
}

}  // namespace Vrn::PlatformUtils
