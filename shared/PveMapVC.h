#pragma once
// The campaign map screen and its map view: the view selects campaign nodes by id.

#include <string>
#include <vector>

#include "view/ViewController.h"

namespace Vrn {

class MapView {
public:
    // While zoomed into a node: content error "Already zoomed, will not select '<id>'"; else
    // selects the node of the id, or the content error "Node '<id>' not found".
    void selectNode(const std::string& nodeId);

    std::vector<std::string> nodeIds;
    bool zoomed = false;
    std::string selectedNode;
};

namespace Pve {

class MapVC : public ViewController {
public:
    MapVC();
    ~MapVC() override;

    MapView& mapView() { return m_mapView; }

private:
    MapView m_mapView;
};

}  // namespace Pve

}  // namespace Vrn
