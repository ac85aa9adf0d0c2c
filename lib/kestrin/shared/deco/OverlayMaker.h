#pragma once
// Makes the scene node of an overlay description (autoreleased, or null). The deco game
// interface registers its sprite factory's answer; without one, flat sprites show no overlays
// and say so once in the log.

namespace sg {
class Node;
}

namespace Vrn {

struct OverlayInfo;

class OverlayMaker {
public:
    virtual ~OverlayMaker() = default;
    virtual sg::Node* createOverlay(const OverlayInfo& overlay) = 0;

    // The registered maker (not owned); null when none.
    static OverlayMaker* instance();
    static void setInstance(OverlayMaker* maker);
};

}  // namespace Vrn
