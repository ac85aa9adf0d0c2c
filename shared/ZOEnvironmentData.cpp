#include "ZOEnvironmentData.h"

#include "ZOExpansionMapData.h"
#include "common/JsonMap.h"

namespace Vrn {

ZOEnvironmentData::ZOEnvironmentData() = default;

ZOEnvironmentData::~ZOEnvironmentData() = default;

void ZOEnvironmentData::initFromJson(const JsonMap& config)
{
    m_id = config.getString("id");
    const JsonArray areas = config.getArray("treeAreas");
    for (std::size_t i = 0; i < areas.getSize(); ++i)
        m_treeAreas.push_back(ZOExpansionMapData::readCorners(areas.getMap(i).getArray("corners"), m_id));
}

bool ZOEnvironmentData::isPointInTreeArea(const sg::Vec2& point) const
{
    for (const VRNPolygon& area : m_treeAreas)
        if (area.containsPoint(point, true)) return true;
    return false;
}

}  // namespace Vrn
