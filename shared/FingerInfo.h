#pragma once
// A tutorial or hint finger's configuration: the node it points at ("startId"), for a drag the
// end node ("endId") with the drag's offsets and duration, a campus finger's 3D offset, how long
// to wait before showing it, how often to show it again, whether it loops, and whether it lives
// on a screen or on the campus. Records of section "FingerInfo", keyed by "id".

#include <cstdint>
#include <string>

#include "common/JsonMap.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

namespace Vrn {

struct FingerInfo {
    // Where a finger lives.
    static constexpr int32_t kPlayspace = 0;
    static constexpr int32_t kModal = 1;

    std::string m_id;
    std::string m_startId;
    std::string m_endId;
    sg::Vec2 m_startOffset{0.0f, 0.0f};
    sg::Vec3 m_startOffset3D{0.0f, 0.0f, 0.0f};
    sg::Vec2 m_endOffset{0.0f, 0.0f};
    float m_delay = 0.0f;
    float m_duration = 1.0f;
    float m_frequency = -1.0f;
    bool m_isConstant = true;
    bool m_isHintContext = false;
    int32_t m_kind = kModal;

    // Reading: a missing key keeps its default; a point array shorter than two is fatal; a
    // campus finger's "startOffset3D" other than three numbers falls back to the 2D offset laid
    // on the x-z plane.
    void initFromJson(const JsonMap& record);
};

}  // namespace Vrn
