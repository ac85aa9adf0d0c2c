#pragma once
// A hint that points at a boss or a boss squatter; filled by the enemy and investigation lists.

#include "Hint.h"

namespace Vrn {

class BossHint : public Hint {
public:
    BossHint() = default;
    ~BossHint() override = default;
};

}  // namespace Vrn
