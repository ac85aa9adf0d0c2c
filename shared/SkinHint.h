#pragma once
// A hint that points at a character skin: its portrait and name, going to the skin's unlock.

#include <string>

#include "Hint.h"

namespace Vrn {

class SkinHint : public Hint {
public:
    // Image, text, go "showSkinUnlock" with the id when the skin configuration knows the id;
    // all four stay empty otherwise.
    explicit SkinHint(const std::string& skinId);
    ~SkinHint() override = default;
};

}  // namespace Vrn
