#pragma once
// Notes that ask the hint layer to show a hint.

#include <functional>
#include <string>

namespace Vrn {

// A contextual hint with the localised text; the callback (when set) runs when it closes.
struct ShowHintContextNote {
    std::string text;
    std::function<void()> callback;
};

}  // namespace Vrn
