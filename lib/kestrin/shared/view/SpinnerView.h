#pragma once
// The blocking wait view: a dark translucent layer over its parent with a spinning wheel in the
// middle; it swallows every touch that lands on it. Its creator removes it (detach with clean-up).

#include "common/scene_ptr.h"
#include "view/View.h"

namespace Vrn {

class SpinnerView : public View {
public:
    // A spinner already added to the parent (also autoreleased).
    static scene_ptr<SpinnerView> create(sg::Node* parent);
    ~SpinnerView() override;

protected:
    SpinnerView() = default;
};

}  // namespace Vrn
