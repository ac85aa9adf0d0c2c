#pragma once
// A piecewise-linear curve from configuration: points on the input axis with one value each,
// in the order given (evaluation expects ascending points). Inputs outside the points are
// clamped to the first and last value. Records of the table "ValueMapping" (ValueMappingFactory).

#include <utility>
#include <vector>

namespace Vrn {

class JsonMap;

class ValueMapping {
public:
    virtual ~ValueMapping() = default;

    // "points" (numbers) or, when empty, "pointsStr" (durations in seconds), and "values".
    // Fatal when the two lists differ in length.
    void initFromJson(const JsonMap& record);

    // The curve at x. Fatal for an empty mapping.
    float evaluate(float x) const;

    const std::vector<std::pair<float, float>>& function() const { return m_function; }

private:
    std::vector<std::pair<float, float>> m_function;
};

}  // namespace Vrn
