#pragma once
// The keychain: texts kept under keys in a file of their own, readable by the user only (mode
// 0600), under the per-user data directory ($XDG_DATA_HOME/kestrin, default
// ~/.local/share/kestrin). It survives a removal of the user defaults.

#include <filesystem>
#include <string>

namespace Vrn::PlatformUtils {

// The stored text, or empty when there is none.
std::string getKeychainString(const std::string& key);
// Stores the text; the file is replaced atomically and stays 0600.
void setKeychainString(const std::string& key, const std::string& value);

// The keychain's file, from the environment at the time of the call.
std::filesystem::path keychainPath();

}  // namespace Vrn::PlatformUtils
