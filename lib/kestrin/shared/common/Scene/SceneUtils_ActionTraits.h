#pragma once
// JSON action descriptions: a JSON object whose "name" picks a scene-engine action type and
// whose other members give its values. Composites and eases hold further descriptions, read
// the same way to any depth. A malformed description is fatal; nothing partly built is kept.

#include <cstddef>

#include "common/JsonMap.h"
#include "common/scene_ptr.h"

namespace sg {
class Action;
}

namespace Vrn {

template <>
struct JsonTraits<scene_ptr<sg::Action>> {
    static bool accepts(JSONNodeType type) { return type == kJSONObject; }
    // A new action for the description (empty only for a "Sequence" without actions).
    static scene_ptr<sg::Action> fromNode(const JSONNode& node);
};

// The number of action types the descriptions know.
std::size_t actionDescriptionTypeCount();

}  // namespace Vrn
