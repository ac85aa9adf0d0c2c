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
    int systemIconType = -1;    // a system icon's type number; -1 for none
    std::map<std::string, std::string> userInfo;  // "action" and "param"
};

// On: one shortcut per quick-launch item, in order, replacing the previous set. An icon with a
// "." is a template image of that name; an empty one gives no icon; any other names a system
// icon (an unknown name gives type 0, "Compose"). Off: none.
void updateShortcutItems(bool enabled);
const std::vector<ShortcutItem>& shortcutItems();
// The user picks the shortcut of that type; false when none is installed.
bool pickShortcut(const std::string& type);
// The type number of a system shortcut icon name (0 to 28), -1 for a name not in the table.
int systemShortcutIconType(const std::string& name);

}  // namespace Vrn::PlatformUtils
