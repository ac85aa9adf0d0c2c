#include "PveMapVC.h"

#include <algorithm>

#include "2d/Node.h"
#include "common/CLog.h"

namespace Vrn {

void MapView::selectNode(const std::string& nodeId)
{
    if (zoomed) {
        VRN_CLOG_NAMED("MapView", "Already zoomed, will not select '%s'", nodeId.c_str());
        return;
    }
    if (std::find(nodeIds.begin(), nodeIds.end(), nodeId) == nodeIds.end()) {
        VRN_CLOG_NAMED("MapView", "Node '%s' not found", nodeId.c_str());
        return;
    }
    selectedNode = nodeId;
}

namespace Pve {

MapVC::MapVC() = default;
MapVC::~MapVC() = default;

}  // namespace Pve

}  // namespace Vrn
