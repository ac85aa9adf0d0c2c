#include "ZOExpansionMapDataManager.h"

namespace Vrn {

ZOExpansionMapDataManager& ZOExpansionMapDataManager::instance()
{
    static ZOExpansionMapDataManager table;
    return table;
}

}  // namespace Vrn
