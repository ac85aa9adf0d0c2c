#pragma once
// A failed social sign-in as the sign-in glue reports it, and the localised message the error
// dialog shows for it.

#include <cstdint>
#include <string>

namespace Vrn {

struct LoginError {
    // Providers.
    static constexpr int32_t kFacebook = 0;
    static constexpr int32_t kGoogle = 1;
    // Kinds of failure; any other value is an unknown error.
    enum Type : int32_t {
        None = 0,
        BadCredentials = 1,
        Connection = 2,
        PlayServicesNeedsUpdate = 3,
        PlayServicesDisabled = 4,
        UserCanceled = 5,
        Permissions = 6,
        AccountExists = 7,
        Unknown = 8,
    };

    int32_t provider = kFacebook;
    int32_t type = None;
    // The sign-in service's own text (may be empty).
    std::string message;
};

// The kind's localised text (formatted with the provider's name where the text names it), then
// the service's message after an empty line; empty for no error and no message.
std::string loginErrorMessage(const LoginError& error);

}  // namespace Vrn
