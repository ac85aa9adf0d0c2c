#pragma once
// A hint that points at a latcher on a rent building; filled by the enemy and investigation lists.

#include "Hint.h"

namespace Vrn {

class LatcherHint : public Hint {
public:
    LatcherHint() = default;
    ~LatcherHint() override = default;
};

}  // namespace Vrn
