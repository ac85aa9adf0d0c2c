#pragma once
// What a floater tells about itself: the float event it flies.

#include "FloatEventInfo.h"

namespace Vrn {

class FloaterModelObject {
public:
    virtual ~FloaterModelObject() = default;
    // A copy of the float event.
    virtual FloatEventInfo floatEvent() const = 0;
};

}  // namespace Vrn
