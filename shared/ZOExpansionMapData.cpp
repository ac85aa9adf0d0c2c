#include "ZOExpansionMapData.h"

#include "common/DLog.h"

namespace Vrn {

ZOExpansionMapData::ZOExpansionMapData() : m_corners({}) {}

ZOExpansionMapData::~ZOExpansionMapData() = default;

VRNPolygon ZOExpansionMapData::readCorners(const JsonArray& values, const std::string& ownerId)
{
    if (values.getSize() % 2 != 0) VRN_FAIL("Corner for %s should have x,y pair", ownerId.c_str());
    std::vector<sg::Vec2> corners;
    corners.reserve(values.getSize() / 2);
    for (std::size_t k = 0; 2 * k + 1 < values.getSize(); ++k)
        corners.emplace_back(values.getFloatOr(2 * k, 0.0f), values.getFloatOr(2 * k + 1, 0.0f));
    return VRNPolygon(std::move(corners));
}

void ZOExpansionMapData::initFromJson(const JsonMap& config)
{
    m_id = config.getString("id");
    m_corners = readCorners(config.getArray("corners"), m_id);
    const JsonArray tooltip = config.getArray("tooltipPos");
    auto element = [&tooltip](std::size_t i) { return i < tooltip.getSize() ? tooltip.getFloatOr(i, 0.0f) : 0.0f; };
    m_tooltipPos = sg::Vec2(element(0), element(1));
    m_placeableData = config.getArray("placeableData");
    m_squatterData = config.getArray("squatterData");
    m_blockIds = config.getStringList("blockIds");
    m_districtId = config.getString("districtId");
    m_adjacentBlocks = config.getStringList("adjacentBlocks");
}

}  // namespace Vrn
