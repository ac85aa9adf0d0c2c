#include "core/QuickLaunchItem.h"

#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"
#include "core/ConfigurationSet.h"

namespace Vrn {

namespace {

std::string localizedOrEmpty(const JsonMap& config, const char* key)
{
    return LocalDataManager::getInstance().localizeOrEmpty(config.getString(key));
}

}  // namespace

QuickLaunchItem QuickLaunchItem::fromJson(const JsonMap& config)
{
    QuickLaunchItem item;
    item.objectId = config.getString("objectId");
    item.title = localizedOrEmpty(config, "title");
    item.subtitle = localizedOrEmpty(config, "subtitle");
    item.icon = config.getString("icon");
    item.action = config.getString("action");
    item.param = config.getString("param");
    return item;
}

QuickLaunchItemManager& QuickLaunchItemManager::getInstance()
{
    static QuickLaunchItemManager manager;
    return manager;
}

void QuickLaunchItemManager::loadConfig()
{
    m_items.clear();
    const JsonArray section = ConfigurationSet::getInstance().takeArray("QuickLaunchItem", true);
    for (std::size_t i = 0; i < section.getSize(); ++i) {
        if (section.getType(i) != JsonValueType::Object) continue;
        m_items.push_back(QuickLaunchItem::fromJson(section.getMap(i)));
    }
}

}  // namespace Vrn
