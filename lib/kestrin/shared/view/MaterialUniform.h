#pragma once
// One uniform value of a material: an int, a float, a texture file name or a 2-, 3- or
// 4-component vector.

#include <cstdint>
#include <string>

#include "math/Vec4.h"

namespace Vrn {

struct MaterialUniform {
    enum Kind : int32_t { Int = 0, Float = 1, Texture = 2, Vector2 = 3, Vector3 = 4, Vector4 = 5 };

    Kind kind = Int;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string texture;
    sg::Vec4 vec{0.0f, 0.0f, 0.0f, 0.0f};  // the first 2, 3 or 4 components are used
};

}  // namespace Vrn
