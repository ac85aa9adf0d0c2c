#pragma once
// A hint that points at an investigation building's offer; filled by the enemy and investigation lists.

#include "Hint.h"

namespace Vrn {

class InvestigationHint : public Hint {
public:
    InvestigationHint() = default;
    ~InvestigationHint() override = default;
};

}  // namespace Vrn
