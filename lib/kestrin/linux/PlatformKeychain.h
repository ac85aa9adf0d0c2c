#pragma once
// The keychain: texts kept under keys in a file of their own, readable by the user only (mode
// 0600), under the per-user data directory ($XDG_DATA_HOME/kestrin, default
// ~/.local/share/kestrin). It survives a removal of the user defaults. Every value is mirrored in
// the user defaults under the same key, so that a damaged or lost keychain file can be recovered.

#include <filesystem>
#include <string>

namespace Vrn::PlatformUtils {

// The stored text: the keychain's, else the mirror's in the user defaults; empty when neither has one.
std::string getKeychainString(const std::string& key);
// Stores the text in the keychain (replaced atomically, stays 0600) and in its mirror. A keychain
// file that exists but cannot be read is never overwritten: the error is logged, the mirror kept.
void setKeychainString(const std::string& key, const std::string& value);

// Where a value was found, for callers that recover what a damaged keychain lost.
struct KeychainLookup {
    enum Source { Keychain, Mirror, None };
    std::string value;
    Source source = None;
    bool keychainReadable = true;  // false: the file exists and cannot be read
    bool keychainDamaged = false;  // the file was (now or earlier) found damaged and moved aside
};
KeychainLookup lookupKeychainString(const std::string& key);

// The keychain's file, from the environment at the time of the call.
std::filesystem::path keychainPath();

}  // namespace Vrn::PlatformUtils
