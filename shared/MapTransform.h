#pragma once
// Where a 3D node of a map stands: translation, rotation in degrees and scale, read from
// configuration and applied to a node. A plain value.

#include "math/Vec3.h"

namespace sg {
class Node;
}

namespace Vrn {

class JsonMap;

struct MapTransform {
    // "translation", "rotation" and "scale" when they hold arrays (the first three elements);
    // fatal for an array of fewer than three.
    static MapTransform fromJson(const JsonMap& map);

    // Position, rotation, x and y scale, then depth scale.
    void applyTo(sg::Node& node) const;

    sg::Vec3 translation{0, 0, 0};
    sg::Vec3 rotation{0, 0, 0};
    sg::Vec3 scale{1, 1, 1};
};

}  // namespace Vrn
