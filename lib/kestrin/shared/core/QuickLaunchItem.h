#pragma once
// The application's home-screen shortcuts as configuration lists them; the platform glue
// installs them and hands a picked shortcut's action and param back to the engine.

#include <string>
#include <vector>

namespace Vrn {

class JsonMap;

struct QuickLaunchItem {
    std::string objectId;  // the shortcut's type
    std::string title;     // localised
    std::string subtitle;  // localised
    std::string icon;
    std::string action;  // an action name of the action performer
    std::string param;   // its argument text

    // Reads one configuration object; titles are localisation tokens.
    static QuickLaunchItem fromJson(const JsonMap& config);
};

class QuickLaunchItemManager {
public:
    static QuickLaunchItemManager& getInstance();

    virtual ~QuickLaunchItemManager() = default;

    // Rebuilds the list from the optional configuration section "QuickLaunchItem" (taken).
    virtual void loadConfig();

    const std::vector<QuickLaunchItem>& items() const { return m_items; }

protected:
    QuickLaunchItemManager() = default;

private:
    std::vector<QuickLaunchItem> m_items;
};

}  // namespace Vrn
