#pragma once
// The weighted choice among the edges of a sequence, shared by nodes and runners.

#include <vector>

namespace Vrn {

class CharActionEdge;

namespace AnimSequenceUtils {

// Draws r in [0, 100) and returns the first edge at which the running sum of weights passes r;
// the first edge when none does. Weights are used as they stand. Fatal "No edges found" for an
// empty list.
const CharActionEdge& pickWeightedEdge(const std::vector<CharActionEdge>& edges);

}  // namespace AnimSequenceUtils
}  // namespace Vrn
