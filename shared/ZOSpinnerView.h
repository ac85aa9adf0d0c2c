#pragma once
// The game's busy indicator: the looping "fx_loadingWidget" animation centred over a parent node,
// optionally on a black translucent scrim the size of the parent. It draws over every other
// child of the parent; removing it from the parent ends it. Owns its two children.

#include "view/View.h"

namespace Vrn {

class ZOSpinnerView : public View {
public:
    // Local order of the spinner in its parent: above every other child.
    static constexpr int32_t kLocalOrder = 2147483647;
    // Alpha of the scrim (black).
    static constexpr uint8_t kScrimAlpha = 128;
    // Seconds per frame of the widget's animation.
    static constexpr float kFrameDelay = 1.0f / 30.0f;

    // A spinner added to the parent (autoreleased; the parent holds it).
    static ZOSpinnerView* create(sg::Node* parent, bool withScrim);
    ~ZOSpinnerView() override;

protected:
    ZOSpinnerView() = default;
};

}  // namespace Vrn
