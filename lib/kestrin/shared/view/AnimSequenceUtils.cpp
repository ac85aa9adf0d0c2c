#include "view/AnimSequenceUtils.h"

#include "common/DLog.h"
#include "common/Random.h"
#include "view/CharActionEdge.h"

namespace Vrn::AnimSequenceUtils {

const CharActionEdge& pickWeightedEdge(const std::vector<CharActionEdge>& edges)
{
    if (edges.empty()) VRN_FAIL("No edges found");
    const float r = randomFloat(0.0f, 100.0f);
    float sum = 0.0f;
    for (const CharActionEdge& edge : edges) {
        sum += edge.m_weight;
        if (r < sum) return edge;
    }
    return edges.front();
}

}  // namespace Vrn::AnimSequenceUtils
