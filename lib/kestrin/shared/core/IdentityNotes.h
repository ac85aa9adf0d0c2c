#pragma once
// Notes of the player's identity.

namespace Vrn::Identity {

// A soft login was asked for; with the flag set the login must not start the engine's connection.
struct SoftLoginNote {
    bool flag = false;
};

}  // namespace Vrn::Identity
