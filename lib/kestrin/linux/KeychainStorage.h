#pragma once
// The keychain: small texts (identities, salts, tokens) kept under keys in a file of their own,
// readable by the user only (mode 0600), under the per-user data directory ($XDG_DATA_HOME/kestrin,
// default ~/.local/share/kestrin). Values live there only: a value that an older version left in
// clear in the user defaults is moved into the keychain and removed from the defaults when read.
// It also owns the device's saved-game identifier.

#include <filesystem>
#include <string>

namespace Vrn {

class KeychainStorage {
public:
    // Where a value was found.
    struct Lookup {
        enum Source { Keychain, MovedFromDefaults, Defaults, None };
        std::string value;
        Source source = None;
        bool keychainReadable = true;  // false: the file exists and cannot be read
        bool keychainDamaged = false;  // the file was (now or earlier) found damaged and moved aside
    };

    // --- values under plain keys ---
    static Lookup lookup(const std::string& key);
    // The stored text, empty when there is none.
    static std::string stringForKey(const std::string& key);
    // Replaces the text atomically (the file stays 0600). A keychain file that exists but cannot be
    // read is never overwritten: the value is then not kept (logged) and false returned.
    static bool setString(const std::string& value, const std::string& key);
    static void removeKey(const std::string& key);

    // --- identifiers ---
    // The all-zero identifier, which counts as absent.
    static constexpr const char* kZeroId = "00000000-0000-0000-0000-000000000000";
    // A new random UUID on every call.
    static std::string appSpecificId();
    // The stored "saveGameId"; made once (and kept under "openId" too) when none is stored or it is
    // the all-zero identifier. Empty, and logged, when the keychain cannot be read: a new one would
    // replace the player's identity once the file can be read again.
    static std::string saveGameId();

    // The keychain's file, from the environment at the time of the call.
    static std::filesystem::path keychainPath();
};

}  // namespace Vrn
