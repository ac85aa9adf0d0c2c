#pragma once
// Registration for remote notifications. This platform has no push service: registering records
// the listener (the engine controller) and marks the application registered; the device token
// arrives through the application delegate, which hands it on with deliverDeviceToken (a test
// hands one in the same way).

#include <string>

namespace Vrn {

class PlatformPushListener;

class PlatformPush {
public:
    static PlatformPush& instance();

    // --- registration ---
    // Stores the listener (not owned), replacing an earlier one.
    void registerForPush(PlatformPushListener* listener);
    bool isRegistered() const { return m_registered; }
    // True: no notification settings restrict this platform.
    bool notificationsAllowed() const { return true; }

    // --- the token ---
    // Hands the token to the listener; false when none is registered.
    bool deliverDeviceToken(const std::string& token);
    PlatformPushListener* listener() const { return m_listener; }

private:
    PlatformPush() = default;
    PlatformPushListener* m_listener = nullptr;
    bool m_registered = false;
};

}  // namespace Vrn
