#pragma once
// The engine's keychain functions: texts kept in the keychain (KeychainStorage) under a key
// derived from the game's bundle identifier, so that the games of one maker never share values.

#include <string>

namespace Vrn::PlatformUtils {

// The lower-case MD5 hex digest of the bundle identifier followed by the key.
std::string derivedKeychainKey(const std::string& key);

// The stored text, empty when none is stored.
std::string getKeychainString(const std::string& key);
void setKeychainString(const std::string& key, const std::string& value);

}  // namespace Vrn::PlatformUtils
