#include "ZOEnvironmentDataManager.h"

namespace Vrn {

ZOEnvironmentDataManager& ZOEnvironmentDataManager::instance()
{
    static ZOEnvironmentDataManager table;
    return table;
}

bool ZOEnvironmentDataManager::isPointInTreeArea(const std::set<std::string>& playspaceIds, const sg::Vec2& point)
{
    for (const std::string& id : playspaceIds)
        if (getConfig(id)->isPointInTreeArea(point)) return true;
    return false;
}

}  // namespace Vrn
