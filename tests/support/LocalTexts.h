#pragma once
// English texts for the scope: the game's localisation table is the JSON given (token to
// {"en_US": text}), the engine's is empty and the platform locale is en_US; tokens not in the
// table read as themselves. The previous hooks and texts come back at the end of the scope.
// One at a time.

#include <string>

#include "common/Hooks.h"

namespace Vrn::TestSupport {

class LocalTexts {
public:
    explicit LocalTexts(std::string gameTexts);
    ~LocalTexts();
    LocalTexts(const LocalTexts&) = delete;
    LocalTexts& operator=(const LocalTexts&) = delete;

private:
    Hooks::Registry m_saved;
};

}  // namespace Vrn::TestSupport
