#pragma once
// An alternative look of a building: another model (and its flipped form), footprint, idle and
// tap sequences, worn while its "filter" predicate passes. Shared by the building record that
// lists it and the buildings wearing it.

#include <string>
#include <vector>

#include "math/Vec2.h"

namespace Vrn {

class JsonMap;

struct Facade {
    Facade() = default;
    // "id", "filter", "model", "flippedModel", "footprint", "idleSequences",
    // "idleNonPersistentSequences", "tapSequence".
    explicit Facade(const JsonMap& json);

    // The footprint counts only when both sides are non-zero.
    bool hasFootprint() const { return footprint.x != 0.0f && footprint.y != 0.0f; }
    // Whether the filter predicate passes now (an empty filter passes).
    bool isAvailable() const;

    std::string id;
    std::string filter;
    std::string model;
    std::string flippedModel;
    sg::Vec2 footprint{0.0f, 0.0f};
    std::vector<std::string> idleSequences;
    std::vector<std::string> idleNonPersistentSequences;
    std::string tapSequence;
};

}  // namespace Vrn
