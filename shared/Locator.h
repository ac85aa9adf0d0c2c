#pragma once
// A named point of a 3D model where a character stands or walks: its position in the model's
// frame (half the configured one), the direction it faces and the walk nodes next to it. Read
// from one element of a model configuration's "locators"; a plain value.

#include <string>
#include <vector>

#include "math/Vec3.h"

namespace Vrn {

class JsonMap;
namespace Bson {
class View;
}

class Locator {
public:
    Locator() = default;
    // "name", "position" (halved), "direction3D" or else "direction" ([x, y, z], or [x, z] for
    // (x, 0, z); any other count of numbers is fatal), "adjacentNodeIds".
    explicit Locator(const JsonMap& json);
    // The BSON element read through its JSON form.
    explicit Locator(const Bson::View& element);
    // A locator made in code.
    Locator(std::string name, const sg::Vec3& position, const sg::Vec3& direction)
        : m_position(position), m_direction(direction), m_name(std::move(name))
    {
    }

    sg::Vec3 m_position{0.0f, 0.0f, 0.0f};
    sg::Vec3 m_direction{0.0f, 0.0f, 0.0f};
    std::string m_name;
    std::vector<std::string> m_adjacentNodeIds;
};

}  // namespace Vrn
