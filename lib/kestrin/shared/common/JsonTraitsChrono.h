#pragma once
// Durations read from JSON: a number of seconds, or a duration text such as "2h30m".

#include <chrono>

#include "common/JsonMap.h"

namespace Vrn {

namespace JsonDetail {
// A number node's asInteger, a string node's seconds by the registered duration parser;
// any other node fails an assertion.
int64_t durationSeconds(const JSONNode& node);
}  // namespace JsonDetail

template <typename Rep, typename Period>
struct JsonTraits<std::chrono::duration<Rep, Period>> {
    static bool accepts(JSONNodeType type) { return type == kJSONNumber || type == kJSONString; }
    static std::chrono::duration<Rep, Period> fromNode(const JSONNode& node)
    {
        return std::chrono::duration_cast<std::chrono::duration<Rep, Period>>(
            std::chrono::duration<int64_t>(JsonDetail::durationSeconds(node)));
    }
};

}  // namespace Vrn
