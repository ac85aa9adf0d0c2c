#pragma once
// The geometry and contents of one expandable piece of campus land, one record of
// "ExpansionMapData" per district or block id: its corner polygon, the default tooltip position,
// the placeables and squatters that belong to it (kept as the document's arrays), the blocks of a
// district, and a block's district and neighbours.

#include <string>
#include <vector>

#include "common/JsonMap.h"
#include "common/Scene/VRNPolygon.h"
#include "math/Vec2.h"
#include "model/ModelObject.h"

namespace Vrn {

class ZOExpansionMapData : public ModelObject {
public:
    ZOExpansionMapData();
    ~ZOExpansionMapData() override;

    // Reads one entry; an odd number of corner values is fatal.
    void initFromJson(const JsonMap& config) override;

    // A flat list x0, y0, x1, y1, ... as a polygon; non-numbers read as 0. An odd count is the
    // fatal "Corner for %s should have x,y pair" naming ownerId.
    static VRNPolygon readCorners(const JsonArray& values, const std::string& ownerId);

    // Geometry
    const std::string& id() const { return m_id; }
    const VRNPolygon& corners() const { return m_corners; }
    const sg::Vec2& tooltipPos() const { return m_tooltipPos; }

    // Contents
    // The placeable and squatter entries as configured (elements that are not objects included).
    const JsonArray& placeableData() const { return m_placeableData; }
    const JsonArray& squatterData() const { return m_squatterData; }
    const std::vector<std::string>& blockIds() const { return m_blockIds; }
    const std::string& districtId() const { return m_districtId; }
    const std::vector<std::string>& adjacentBlocks() const { return m_adjacentBlocks; }

private:
    std::string m_id;
    VRNPolygon m_corners;
    sg::Vec2 m_tooltipPos;
    JsonArray m_placeableData;
    JsonArray m_squatterData;
    std::vector<std::string> m_blockIds;
    std::string m_districtId;
    std::vector<std::string> m_adjacentBlocks;
};

}  // namespace Vrn
