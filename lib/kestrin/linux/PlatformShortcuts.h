#pragma once
// Home-screen shortcuts. This platform has no shortcut menu of its own: the layer keeps the
// installed set as the phone would show it, and a pick (from a test or a desktop launcher)
// hands the shortcut's "action" and "param" to the engine.

#include <map>
#include <string>
#include <vector>

namespace Vrn::PlatformUtils {

struct ShortcutItem {
    std::string type;
    std::string title;
    std::string subtitle;
    std::string templateImage;  // an icon file name ("." in the name)
    std::string systemIcon;     // a system icon of the table below
    std::map<std::string, std::string> userInfo;  // "action" and "param"
};

// On: one shortcut per quick-launch item, in order, replacing the previous set. Off: none.
void setShortcutItems(bool enabled);
const std::vector<ShortcutItem>& shortcutItems();
// The user picks the shortcut of that type; false when none is installed.
bool pickShortcut(const std::string& type);
// True when the name is one of the platform's system shortcut icons.
bool isSystemShortcutIcon(const std::string& name);

}  // namespace Vrn::PlatformUtils
