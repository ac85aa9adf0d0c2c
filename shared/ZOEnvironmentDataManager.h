#pragma once
// The table of environment records: section "EnvironmentData", keyed by "id" (a playspace id;
// "default" for the normal campus). Every playspace a campus can show needs an entry. One per
// process; the configuration load reloads it after the expansion map data.

#include <set>
#include <string>

#include "ZOEnvironmentData.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class ZOEnvironmentDataManager : public ConfigObjectFactory<ZOEnvironmentData, DefaultFactory> {
public:
    static ZOEnvironmentDataManager& instance();

    // Whether a tree area of any of the playspaces' records holds the point, edges included;
    // the ids are taken in the set's order and each must have an entry.
    bool isPointInTreeArea(const std::set<std::string>& playspaceIds, const sg::Vec2& point);

private:
    ZOEnvironmentDataManager() : ConfigObjectFactory("EnvironmentData", "id") {}
};

}  // namespace Vrn
