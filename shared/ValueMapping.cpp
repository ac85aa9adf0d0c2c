#include "ValueMapping.h"

#include <algorithm>

#include "LeaderboardTableInfo.h"
#include "common/CheckedAt.h"
#include "common/DLog.h"
#include "common/JsonMap.h"

namespace Vrn {

void ValueMapping::initFromJson(const JsonMap& record)
{
    std::vector<float> points = record.getFloatList("points");
    if (points.empty())
        for (const std::string& duration : record.getStringList("pointsStr"))
            points.push_back(float(parseDurationString(duration)));
    const std::vector<float> values = record.getFloatList("values");
    if (points.size() != values.size()) VRN_FAIL("ValueMapping must have an equal number of points and values");
    for (std::size_t i = 0; i < points.size(); ++i) m_function.emplace_back(points[i], values[i]);
}

float ValueMapping::evaluate(float x) const
{
    const auto& [p0, v0] = VRN_CHECKED_AT(m_function, 0);
    if (x <= p0) return v0;
    for (std::size_t i = 1; i < m_function.size(); ++i) {
        const auto& [point, value] = VRN_CHECKED_AT(m_function, i);
        if (x > point) continue;
        const auto& [lastPoint, lastValue] = VRN_CHECKED_AT(m_function, i - 1);
        const float t = std::clamp((x - lastPoint) / (point - lastPoint), 0.0f, 1.0f);
        return lastValue + (value - lastValue) * t;
    }
    return m_function.back().second;
}

}  // namespace Vrn
