#pragma once
// The model's part of one playspace's environment, a record of "EnvironmentData": its id and the
// tree areas, polygons in tile coordinates where trees stand (the walk graph makes the ground under
// them expensive).

#include <string>
#include <vector>

#include "common/Scene/VRNPolygon.h"
#include "model/ModelObject.h"

namespace Vrn {

class ZOEnvironmentData : public ModelObject {
public:
    ZOEnvironmentData();
    ~ZOEnvironmentData() override;

    // Reads "id" and each "treeAreas" element's flat "corners"; an odd count is fatal.
    void initFromJson(const JsonMap& config) override;

    const std::string& id() const { return m_id; }
    const std::vector<VRNPolygon>& treeAreas() const { return m_treeAreas; }
    // Edges included.
    bool isPointInTreeArea(const sg::Vec2& point) const;

private:
    std::string m_id;
    std::vector<VRNPolygon> m_treeAreas;
};

}  // namespace Vrn
