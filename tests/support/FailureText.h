#pragma once
// The message of the engine assertion a call raises, or "no failure".

#include <functional>
#include <stdexcept>
#include <string>

namespace Vrn::TestSupport {

inline std::string failure(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no failure";
}

}  // namespace Vrn::TestSupport
