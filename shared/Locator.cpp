#include "Locator.h"

#include "common/BsonView.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "math/JsonTraitsMath.h"

namespace Vrn {

Locator::Locator(const JsonMap& json)
{
    if (json.getType("name") == JsonValueType::String) m_name = json.getString("name");

    const sg::Vec3 position = json.getOr<sg::Vec3>("position", sg::Vec3(0.0f, 0.0f, 0.0f));
    m_position = sg::Vec3(position.x * 0.5f, position.y * 0.5f, position.z * 0.5f);

    if (json.getType("direction3D") == JsonValueType::Array) {
        m_direction = json.getOr<sg::Vec3>("direction3D", m_direction);
    } else {
        std::vector<float> numbers;
        if (json.getType("direction") == JsonValueType::Array) {
            const JsonArray direction = json.getArray("direction");
            for (std::size_t i = 0; i < direction.getSize(); ++i) {
                const JsonValueType type = direction.getType(i);
                if (type == JsonValueType::Integer || type == JsonValueType::Float)
                    numbers.push_back(direction.getFloatOr(i, 0.0f));
            }
        }
        if (numbers.size() == 3) m_direction = sg::Vec3(numbers[0], numbers[1], numbers[2]);
        else if (numbers.size() == 2) m_direction = sg::Vec3(numbers[0], 0.0f, numbers[1]);
        else VRN_FAIL("Locator 'direction' should have 2 or 3 values.");
    }

    if (json.getType("adjacentNodeIds") == JsonValueType::Array) {
        const JsonArray ids = json.getArray("adjacentNodeIds");
        for (std::size_t i = 0; i < ids.getSize(); ++i)
            if (ids.getType(i) == JsonValueType::String) m_adjacentNodeIds.push_back(ids.getString(i));
    }
}

Locator::Locator(const Bson::View& element) : Locator(JsonMap(element.toJson())) {}

}  // namespace Vrn
