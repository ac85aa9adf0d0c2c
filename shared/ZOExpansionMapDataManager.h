#pragma once
// The table of expansion map data: section "ExpansionMapData", keyed by "id". Every reader of an
// id shares the one cached record. One per process; the configuration load reloads it after
// "DebrisDrop" and before the environment, district and block tables.

#include "ZOExpansionMapData.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class ZOExpansionMapDataManager : public ConfigObjectFactory<ZOExpansionMapData, ZOExpansionMapDataManager> {
public:
    static ZOExpansionMapDataManager& instance();

private:
    ZOExpansionMapDataManager() : ConfigObjectFactory("ExpansionMapData", "id") {}
};

}  // namespace Vrn
