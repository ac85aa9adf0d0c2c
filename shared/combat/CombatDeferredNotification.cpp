#include "combat/CombatDeferredNotification.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>

#include "common/DLog.h"

namespace Vrn::Combat::detail {

namespace {

// The type's name as written in code, when the platform can spell it so.
std::string readableName(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

}  // namespace

void raiseDefeatedDispatch()
{
    VRN_FAIL("Defeated types aren't supposed to be callable.");
}

void raiseAlreadyDispatched()
{
    VRN_FAIL("Already dispatched.");
}

void reportNeverDispatched(const std::type_info& note)
{
    try {
        const std::string name = readableName(note);
        Log::formatAssertion("Notification '%s' was never dispatched.", __FILE__, __LINE__, name.c_str());
    } catch (...) {
        // A destructor reports, it never throws.
    }
}

}  // namespace Vrn::Combat::detail
