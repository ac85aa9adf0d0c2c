#pragma once
// A hint that points at a squatter on the campus; filled by the enemy and investigation lists.

#include "Hint.h"

namespace Vrn {

class SquatterHint : public Hint {
public:
    SquatterHint() = default;
    ~SquatterHint() override = default;
};

}  // namespace Vrn
