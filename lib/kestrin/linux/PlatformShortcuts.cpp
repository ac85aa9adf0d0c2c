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

// The system icons by type number.
constexpr std::array<std::string_view, 29> kSystemIcons = {
    "Compose",      "Play",         "Pause",     "Add",           "Location", "Search",   "Share",   "Prohibit",
    "Contact",      "Home",         "MarkLocation", "Favorite",   "Love",     "Cloud",    "Invitation",
    "Confirmation", "Mail",         "Message",   "Date",          "Time",     "CapturePhoto", "CaptureVideo",
    "Task",         "TaskCompleted", "Alarm",    "Bookmark",      "Shuffle",  "Audio",    "Update"};

}  // namespace

int systemShortcutIconType(const std::string& name)
{
    const auto it = std::find(kSystemIcons.begin(), kSystemIcons.end(), name);
    return it == kSystemIcons.end() ? -1 : int(it - kSystemIcons.begin());
}

void updateShortcutItems(bool enabled)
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
            else if (!item.icon.empty())
                shortcut.systemIconType = std::max(systemShortcutIconType(item.icon), 0);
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
