#pragma once
// The memory-warning overlay every scaled scene of the engine carries (at z-order 1024): a
// fully transparent red colour layer over the virtual screen. One node for the process, made on
// first use and never destroyed; a new scene takes it over from the one that had it.

#include "2d/Node.h"
#include "common/Lifetime.h"

namespace sg {
class LayerColor;
}

namespace Vrn {

class MemoryWarningDisplay : public sg::Node {
public:
    static MemoryWarningDisplay* getInstance();
    // The overlay, taken away from the scene that had it: what a new scene attaches.
    static sg::Node* takeForScene();

    ~MemoryWarningDisplay() override;

    bool isShowing() const { return m_showing; }
    sg::LayerColor* layer() const { return m_layer; }

private:
    MemoryWarningDisplay();

    bool m_showing = false;
    sg::LayerColor* m_layer = nullptr;
    Lifetime m_lifetime;
};

}  // namespace Vrn
