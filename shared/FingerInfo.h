#pragma once
// A tutorial finger's configuration: what it points at ("startId"), for a drag finger the second
// target ("endId") with the drag's offsets and duration, a single finger's 3D offset, and whether
// the finger keeps showing. Records of section "FingerInfo", keyed by "id".

#include <string>

#include "common/JsonMap.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

namespace Vrn {

struct FingerInfo {
    std::string m_id;
    std::string m_startId;
    std::string m_endId;
    sg::Vec2 m_startOffset{0.0f, 0.0f};
    sg::Vec2 m_endOffset{0.0f, 0.0f};
    sg::Vec3 m_startOffset3D{0.0f, 0.0f, 0.0f};
    float m_duration = 0.0f;
    bool m_isConstant = false;

    // Points are arrays of numbers; a missing key keeps its default.
    void initFromJson(const JsonMap& record);
};

}  // namespace Vrn
